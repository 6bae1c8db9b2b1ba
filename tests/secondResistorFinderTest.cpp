// The second-resistor finder driven through the headless front-end: RB from a target and RA,
// RA par RB once RB is entered, the lower limit in force, the row rules and clearing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shownText.h"

namespace {

// One row of the table: `keys` is the input for a run of its own, `selectedRow` the row expected
// to be highlighted, and `shown` the texts expected at a column and a row, in that order. An empty
// `shown` leaves only the highlight to be checked.
struct FinderCase {
    const char* id;
    std::string keys;
    int selectedRow;
    std::vector<Shown> shown;
};

// As wide as a value with its unit, such as "  96.25  Ω", so a match shows that number and unit
// are both absent.
constexpr const char* blank = "          ";  // ten blanks: an unset value before any pad design
// Enter on the target moves the selection to the RA row, so the second typed number lands in RA
// without a Down between them.
const std::string targetThenRa = "5 type:96.25 Enter type:100 Enter";

TEST(SecondResistorFinder, FindsRbOrRaParRb) {
    const std::string withRb = targetThenRa + " Down" + typedOver("2k7");
    // The expected values follow from the parallel formula. RB = 96.25 * 100 / (100 - 96.25) =
    // 2567 Ω. With RB entered as 2k7, 100 par 2700 gives 96.43 Ω, and 2000 par 2700 gives 1.149
    // kΩ. RA must exceed the target for RB to be finite and positive, so the lower limit rises to
    // 96.35 Ω once the target is 96.25 Ω, and drops back to 100.0 µΩ once RB is entered.
    const std::vector<FinderCase> cases{
        {"first visit",
         "5",
         16,
         {{29, 16, "Target...RX"}, {40, 16, blank}, {40, 17, blank}, {40, 18, blank}, {30, 14, " 100.0 µΩ to 10 GΩ"}}},
        {"target leads to RA", "5 type:96.25 Enter", 17, {{40, 16, "  96.25  Ω"}, {30, 14, " 96.35  Ω"}}},
        {"RB from target and RA",
         targetThenRa,
         17,
         {{40, 16, "  96.25  Ω"}, {40, 17, "  100.0  Ω"}, {40, 18, "  2.567 kΩ"}}},
        {"RA equal to the target is refused",
         "5 type:96.25 Enter type:96.25 Enter",
         17,
         {{40, 16, "  96.25  Ω"}, {40, 17, blank}, {40, 18, blank}}},
        {"RB entered",
         withRb,
         18,
         {{29, 16, " RA par RB "}, {40, 16, "  96.43  Ω"}, {40, 18, "  2.700 kΩ"}, {30, 14, " 100.0 µΩ"}}},
        {"RA changed after RB",
         withRb + " Up" + typedOver("2k"),
         17,
         {{29, 16, " RA par RB "}, {40, 16, "  1.149 kΩ"}, {30, 14, " 100.0 µΩ"}}},
        {"new target after RB",
         withRb + " Up Up" + typedOver("50"),
         17,
         {{29, 16, "Target...RX"}, {40, 16, "  50.00  Ω"}, {40, 17, blank}, {40, 18, blank}}},
        {"only the target row without a target", "5 Down Down", 16, {}},
        {"Up after typing a target", "5 type:50 Up", 16, {{40, 16, "  50.00  Ω"}}},
        {"Down after typing a target", "5 type:50 Down", 17, {{40, 16, "  50.00  Ω"}}},
        {"rows wrap", "5 type:50 Enter Up Up", 18, {}},
        {"Alt+C on the RA row",
         targetThenRa + " Alt+C",
         16,
         {{40, 16, blank}, {40, 17, blank}, {40, 18, blank}, {30, 14, " 100.0 µΩ"}}},
        {"Alt+1 without a designed pad", "5 type:50 Enter Alt+1", 17, {{26, 9, "    "}, {4, 14, "            "}}},
        {"kept between visits", targetThenRa + " Esc 5", 17, {{40, 16, "  96.25  Ω"}, {40, 18, "  2.567 kΩ"}}},
        {"too large a target is refused", "5 type:11G Enter", 16, {{40, 16, blank}}},
    };
    for (const FinderCase& c : cases) {
        HeadlessRun run = runProgram(c.keys);
        // The highlight is looked for in rows 16 to 18 only, the three entry rows.
        EXPECT_EQ(highlightedRow(run, 29, 16, 18), c.selectedRow) << c.id;
        expectShown(run, c.shown, c.id);
    }
}

TEST(SecondResistorFinder, LayoutOfTheScreen) {
    HeadlessRun run = runProgram("5");
    // Only fixed text is listed. The label of row 16 is left out because it changes between
    // "Target...RX" and "RA par RB".
    expectShown(run,
                {{14, 2, "P A R A L L E L   R E S I S T O R S   F I N D   R B "},
                 {31, 7, "0─────┬───────┐  "},
                 {31, 8, "    ┌─┴─┐   ┌─┴─┐"},
                 {31, 9, "R   │ R │   │ R │"},
                 {31, 10, "X   │ A │   │ B │"},
                 {31, 11, "    └─┬─┘   └─┬─┘"},
                 {31, 12, "0─────┴───────┘  "},
                 {27, 15, "╔═══════════════════════╗"},
                 {29, 17, "Value of RA"},
                 {29, 18, "Value of RB"},
                 {27, 19, "╚═══════════════════════╝"},
                 {27, 21, "Use ←↑↓→ 0-9 EGMkmnpu Esc "}},
                "layout");
}

}  // namespace
