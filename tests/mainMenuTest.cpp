// The main menu: its screen, every key, and the return from a function screen.
#include <gtest/gtest.h>

#include "entry/entryState.h"
#include "screen/screenState.h"
#include "shell/shellState.h"
#include "tests/headlessRun.h"
#include "tests/shownText.h"

namespace {
// Drives the menu with key scripts and checks the screen that is left when a script runs out. The
// items lie on rows 9 to 16, so item n is on row n + 8, and the helper here looks for the
// highlighted one among those rows. Each script gets a fresh program, and the tests of keys
// without effect and of keys after the end compare two such runs.
int highlightedRow(const HeadlessRun& run) {
    return highlightedRow(run, 23, 9, 16);
}
}  // namespace

TEST(MainMenu, ShowsTitleItemsPromptBeepAndClock) {
    HeadlessRun run = runProgram("");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.row(2).substr(15, 50), "A T T E N U A T O R   P A D   C A L C U L A T O R ");
    EXPECT_EQ(run.row(3).find_first_not_of(' '), std::string::npos);
    const char* items[] = {"DESIGN A PI PAD               (1)", "DESIGN A  T-PAD               (2)",
                           "DESIGN A BALANCED PAD         (3)", "Rp of 2-8 PARALLEL RESISTORS  (4)",
                           "FIND 2nd RESISTOR FOR TARGET  (5)", "HELP and INFORMATION    F1 or (6)",
                           "PROGRAMME COLOURS       F2 or (7)", "END THE PROGRAMME    ALT X or (8)"};
    for (int row = 9; row <= 16; ++row) EXPECT_EQ(run.text(23, row, 33), items[row - 9]);
    EXPECT_EQ(run.text(23, 18, 33), "Enter number 1 - 8  or ↑↓ <Enter>");
    EXPECT_EQ(run.text(20, 8, 1), "╔");
    EXPECT_EQ(run.text(58, 19, 1), "╝");
    EXPECT_EQ(run.text(77, 1, 1), "♫");
    EXPECT_EQ(run.text(70, 29, 9), "  9:05:07");
    // Each cell gives two digits, so two cells of the highlighted first item read b2b2.
    EXPECT_EQ(run.colours(23, 9, 2), "b2b2");
    EXPECT_EQ(run.colours(7, 6, 1), "30");  // the notice line in colour 3
    EXPECT_EQ(highlightedRow(run), 9);
}

TEST(MainMenu, ArrowsMoveTheHighlightAndWrap) {
    struct Case {
        const char* keys;
        int row;
    };
    // With eight items, Up from row 9 wraps to 16, and eight Downs come back to 9.
    for (Case c : {Case{"Down", 10}, Case{"Up", 16}, Case{"Up Down", 9}, Case{"Up Up", 15},
                   Case{"Down Down Down Down Down Down Down Down", 9}})
        EXPECT_EQ(highlightedRow(runProgram(c.keys)), c.row) << c.keys;
}

TEST(MainMenu, KeysWithoutAMeaningChangeNothing) {
    HeadlessRun plain = runProgram("");
    for (const char* keys : {"9", "0", "q", "Z", "F3", "F9", "F10", "Esc", "Space", "Alt+C", "Tab",
                             "hold:RightShift wait:4 release:RightShift", "hold:CapsLock wait:2 release:CapsLock"}) {
        HeadlessRun run = runProgram(keys);
        EXPECT_EQ(run.status, 0) << keys;
        // Row 29 is left out because it holds the clock, which the waits in some scripts can move
        // on.
        for (int row = 0; row < 29; ++row) EXPECT_EQ(run.row(row), plain.row(row)) << keys << " row " << row;
        EXPECT_EQ(highlightedRow(run), 9) << keys;
    }
}

TEST(MainMenu, F8TogglesTheBeepIndicator) {
    HeadlessRun off = runProgram("F8");
    EXPECT_EQ(off.text(77, 1, 1), " ");
    EXPECT_FALSE(off.program->ctx.entry.beepEnabled);
    HeadlessRun on = runProgram("F8 F8");
    EXPECT_EQ(on.text(77, 1, 1), "♫");
}

TEST(MainMenu, AfterAFunctionReturnsItsRowIsHighlighted) {
    struct Case {
        const char* keys;
        int row;
    };
    // The row depends on the function and not on how it was chosen: F2 and 7 both leave 15, and
    // three Downs with Enter leave 12, the row of item 4.
    for (Case c : {Case{"1 Esc", 9}, Case{"3 Esc", 11}, Case{"Down Down Down Enter Esc", 12}, Case{"5 Esc", 13},
                   Case{"F1 Esc", 14}, Case{"F2 Esc", 15}, Case{"7 Esc", 15}}) {
        HeadlessRun run = runProgram(c.keys);
        EXPECT_EQ(highlightedRow(run), c.row) << c.keys;
        // The prompt shows that the menu itself is back on the screen.
        EXPECT_EQ(run.text(23, 18, 12), "Enter number") << c.keys;
    }
}

TEST(MainMenu, EndingKeysStopTheProgramAtOnce) {
    // Up Enter ends the program too, since Up wraps from the first item to the eighth.
    for (std::string keys : {"8", "Alt+X", "Up Enter"}) {
        HeadlessRun ended = runProgram(keys);
        HeadlessRun run = runProgram(keys + " Down");
        EXPECT_EQ(run.status, 0) << keys;
        // The Down after the end is never read: it would have moved the bar and shown a frame.
        EXPECT_EQ(run.presentations, ended.presentations) << keys;
    }
}
