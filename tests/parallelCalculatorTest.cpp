// The parallel resistance calculator driven through the headless front-end: entries, open
// resistors, the row selection, rejected entries and the values kept between visits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shownText.h"

namespace {

// Drives the calculator with key scripts and compares the highlighted row and the texts on the
// final screen. The case table covers entry, clearing, refusal and leaving and returning, and a
// second test pins the fixed layout. Key 4 opens the calculator from the main menu, so the scripts
// begin with it.
struct CalculatorCase {
    const char* id;
    std::string keys;
    int selectedRow;  // the highlighted label row
    std::vector<Shown> shown;
};

constexpr const char* allOpen = "          ";  // ten blanks: no digits and, before any design, no unit

TEST(ParallelCalculator, EntriesOpenResistorsAndSelection) {
    // Labels start at column 29 and values at column 40; R1 to R8 take rows 16 to 23 and RX row
    // 24. Enter keeps the row, while Up and Down move and wrap between R1 and R8. Opening R2
    // leaves 100 par 50, which is 33.33. A refused value leaves the old one in place, but the Down
    // that ended it still moves. Alt+C returns the selection to R1 and leaves the circuit drawing
    // on screen.
    const std::vector<CalculatorCase> cases{
        {"first visit", "4", 16, {{40, 16, allOpen}, {40, 23, allOpen}, {40, 24, allOpen}, {29, 24, "Parallel RX"}}},
        {"two of 100", "4 type:100 Down type:100 Enter", 17, {{40, 16, "  100.0  Ω"}, {40, 24, "  50.00  Ω"}}},
        {"and 50 added",
         "4 type:100 Down type:100 Down type:50 Enter",
         18,
         {{40, 18, "  50.00  Ω"}, {40, 24, "  25.00  Ω"}}},
        {"C opens R2",
         "4 type:100 Down type:100 Down type:50 Enter Up C",
         17,
         {{40, 17, allOpen}, {40, 24, "  33.33  Ω"}}},
        {"4k7 and Down", "4 type:4k7 Down", 17, {{40, 16, "  4.700 kΩ"}, {40, 24, "  4.700 kΩ"}}},
        {"Up on R1", "4 Up", 23, {}},
        {"Down on R8", "4 Up Down", 16, {}},
        {"kept between visits",
         "4 type:100 Down type:220 Down Esc 4",
         18,
         {{40, 16, "  100.0  Ω"}, {40, 17, "  220.0  Ω"}, {40, 24, "  68.75  Ω"}}},
        {"Alt+C opens all",
         "4 type:100 Down type:220 Down Alt+C",
         16,
         {{40, 16, allOpen}, {40, 17, allOpen}, {40, 24, allOpen}, {12, 2, "P "}, {7, 7, "0"}}},
        {"too large is refused",
         std::string("4 type:100 Enter") + typedOver("20G"),
         16,
         {{40, 16, "  100.0  Ω"}, {40, 24, "  100.0  Ω"}}},
        {"refused, Down still moves",
         std::string("4 type:100 Enter") + typedOver("0", "Down"),
         17,
         {{40, 16, "  100.0  Ω"}}},
        {"smallest value", "4 type:100µ Enter", 16, {{40, 16, "  100.0 µΩ"}, {40, 24, "  100.0 µΩ"}}},
    };
    for (const CalculatorCase& c : cases) {
        // A new program runs for each case, so values kept between visits must come from the Esc
        // and second 4 inside one script.
        HeadlessRun run = runProgram(c.keys);
        EXPECT_EQ(highlightedRow(run, 29, 16, 24), c.selectedRow) << c.id;
        expectShown(run, c.shown, c.id);
    }
}

TEST(ParallelCalculator, LayoutOfTheScreen) {
    HeadlessRun run = runProgram("4");
    EXPECT_EQ(run.text(12, 2, 56), "P A R A L L E L   R E S I S T O R   C A L C U L A T O R ");
    EXPECT_EQ(run.text(7, 7, 63), "0─────┬───────┬───────┬───────┬───────┬───────┬───────┬───────┐");
    // This row is two cells wider than the wire above it: the last wire ends at column 69, the
    // middle of R8's box, which reaches to column 71.
    EXPECT_EQ(run.text(7, 9, 65), "R   │ R │   │ R │   │ R │   │ R │   │ R │   │ R │   │ R │   │ R │");
    EXPECT_EQ(run.text(7, 10, 65), "X   │ 1 │   │ 2 │   │ 3 │   │ 4 │   │ 5 │   │ 6 │   │ 7 │   │ 8 │");
    EXPECT_EQ(run.text(7, 12, 65), "0─────┴───────┴───────┴───────┴───────┴───────┴───────┴───────┘  ");
    EXPECT_EQ(run.text(31, 14, 17), "100.0 µΩ to 10 GΩ");
    EXPECT_EQ(run.text(27, 15, 25), "╔═══════════════════════╗");
    // R5 stands four rows below R1's row 16.
    EXPECT_EQ(run.text(29, 20, 11), "Value of R5");
    EXPECT_EQ(run.text(27, 25, 25), "╚═══════════════════════╝");
    EXPECT_EQ(run.text(27, 26, 26), "Use ←↑↓→ 0-9 EGMkmnpu Esc ");
}

}  // namespace
