// The entry field on screen: typing, the editing keys, acceptField with its range test, the
// rejection with "  Error", the beep and the pause, the preferred-value line, the status line.
#include <gtest/gtest.h>

#include <cmath>

#include "entry/entryState.h"
#include "pads/padData.h"
#include "parallel/parallelCalculator.h"
#include "parallel/secondResistorFinder.h"
#include "platform/timer.h"
#include "screen/palette.h"
#include "screen/screenState.h"
#include "shell/shellState.h"
#include "tests/fieldScreen.h"

namespace {

struct EditCase {
    const char* id;
    int16_t cursor;
    const char* keys;
    const char* field;  // the nine cells and the unit cell after them
    int16_t cursorAfter;
    uint8_t editedAfter;
    uint8_t insertMode = 0;
    const char* drawn = "  4.730 kΩ";
    int16_t currentRow = 12;
    ScreenKind kind = ScreenKind::padDesign;
};

const EditCase editCases[] = {
    {"overwrite", 3, "type:22n", "  22n30 kΩ", 6, 1},
    {"insertInCell2", 2, "5", " 5 4.73 kΩ", 3, 1, 1},
    {"insertInCell7MovesNothing", 7, "5", "  4.735 kΩ", 8, 1, 1},
    {"insertKeyOpensGap", 3, "Ins 5", "  54.73 kΩ", 4, 1},
    {"typingInCell9Overwrites", 9, "type:12", "  4.730 2Ω", 9, 1},
    {"backspaceInCell1", 1, "Backspace", "  4.730 kΩ", 1, 0},
    {"backspaceClosesUp", 4, "Backspace", "  .730 kΩ ", 3, 1},
    {"deleteAtCursor", 3, "Del", "  .730 kΩ ", 3, 1},
    {"deleteInCell9", 9, "Del", "  4.730 Ω ", 9, 1},
    {"rightInCell9", 9, "Right", "  4.730 kΩ", 9, 0},
    {"leftInCell1", 1, "Left", "  4.730 kΩ", 1, 0},
    {"leftAndRight", 3, "Left Left Right", "  4.730 kΩ", 2, 0},
    {"end", 3, "End", "  4.730 kΩ", 9, 0},
    {"home", 5, "Home", "  4.730 kΩ", 1, 0},
    {"commaIsPoint", 3, "type:1,5", "  1.530 kΩ", 6, 1},
    {"uIsMicro", 3, "type:4u7", "  4µ730 kΩ", 6, 1},
    {"blankAndMinus", 3, "Space type:-", "   -730 kΩ", 5, 1},
    {"otherKeysIgnored", 3, "type:TxC/+", "  4.730 kΩ", 3, 0},
    {"attenuationRowRefusesPrefix", 3, "type:3k5", "  35.00 dB", 5, 1, 0, "  20.00 dB", 11},
    {"attenuationRowTakesExponent", 3, "type:1E2", "  1E200 dB", 6, 1, 0, "  20.00 dB", 11},
    {"resistorRowTakesPrefix", 3, "type:3k5", "  3k530 kΩ", 6, 1},
    {"parallelToolTakesPrefix", 3, "type:3k5", "  3k530 kΩ", 6, 1, 0, "  4.730 kΩ", 11,
     ScreenKind::parallelCalculator},
};

TEST(FieldEditor, TypingAndEditingKeys) {
    for (const EditCase& c : editCases) {
        FieldScreenSetup setup;
        setup.cursorColumn = c.cursor;
        setup.insertMode = c.insertMode;
        setup.drawn = c.drawn;
        setup.currentRow = c.currentRow;
        setup.kind = c.kind;
        FieldScreenRun run = runFieldScreen(setup, c.keys);
        EXPECT_EQ(run.field(setup), c.field) << c.id;
        EXPECT_EQ(entry.cursorColumn, c.cursorAfter) << c.id;
        EXPECT_EQ(shell.fieldEdited, c.editedAfter) << c.id;
    }
}

TEST(FieldEditor, InsKeyTogglesInsertMode) {
    FieldScreenSetup setup;
    runFieldScreen(setup, "Ins");
    EXPECT_EQ(screen.insertMode, 1);
    runFieldScreen(setup, "Ins Ins");
    EXPECT_EQ(screen.insertMode, 0);
}

TEST(FieldEditor, F12RestoresDefaultColours) {
    FieldScreenSetup setup;
    setup.prepare = [] { colourSlot(10) = 5; };
    runFieldScreen(setup, "F12");
    EXPECT_EQ(screen.colourSlots, defaultColourSlots);
}

// F9 validates the field; the closest preferred value is shown only on the resistor rows of
// the pad screen and in the parallel tools.
TEST(AcceptField, PreferredValueWhereResistorsAreEntered) {
    const struct {
        const char* id;
        int16_t currentRow;
        uint8_t outsidePadsMenu;
        uint8_t fieldColumn, row;
        int lineRow;  // 0: no line
        const char* drawn;
        const char* line;
    } cases[] = {
        {"padR1", 12, 0, 65, 12, 27, "  4.720 kΩ", "Closest 5% resistor  4.7 kΩ"},
        {"padR3", 14, 0, 65, 14, 27, "  4.750 kΩ", "Closest 1% resistor 4.75 kΩ"},
        {"padSource", 9, 0, 65, 9, 0, "  4.750 kΩ", ""},
        {"padLoadLevel", 16, 0, 65, 16, 0, "  4.750 kΩ", ""},
        {"parallelTool", 9, 1, 39, 16, 28, "  9.800 kΩ", "Closest 1% resistor 9.76 kΩ"},
    };
    for (const auto& c : cases) {
        FieldScreenSetup setup;
        setup.currentRow = c.currentRow;
        setup.outsidePadsMenu = c.outsidePadsMenu;
        setup.menuChoice = c.outsidePadsMenu ? 4 : 1;
        setup.fieldColumn = c.fieldColumn;
        setup.row = c.row;
        setup.drawn = c.drawn;
        FieldScreenRun run = runFieldScreen(setup, "F9");
        EXPECT_EQ(entry.entryRejected, 0) << c.id;
        EXPECT_EQ(entry.preferredMode, 0) << c.id;
        for (int row : {27, 28}) {
            std::string expected = row == c.lineRow ? c.line : std::string(27, ' ');
            EXPECT_EQ(run.text(26, row, 27), expected) << c.id << " row " << row;
        }
    }
}

TEST(AcceptField, EnterUpAndDownClearThePreferredLine) {
    FieldScreenSetup setup;
    for (const char* keys : {"F9 Enter", "F9 type:5 Enter", "F9 Up", "F9 Down"}) {
        FieldScreenRun run = runFieldScreen(setup, keys);
        EXPECT_EQ(run.text(0, 27, 80), std::string(80, ' ')) << keys;
    }
}

TEST(AcceptField, TypedValueIsTakenWithItsPrefix) {
    FieldScreenSetup setup;
    setup.drawn = "  1.000 kΩ";
    runFieldScreen(setup, "Home type:0M1 Space Space Space Space Space Space F9");
    EXPECT_NEAR(static_cast<double>(entry.enteredValue), 100000.0, 1e-9);
    EXPECT_EQ(entry.entryRejected, 0);
    EXPECT_EQ(shell.fieldEdited, 1);  // a successful check leaves the entry to the screen
}

TEST(AcceptField, RejectionShowsErrorBeepsAndPauses) {
    FieldScreenSetup setup;
    setup.fieldMax = 1000;
    setup.menuChoice = 0;  // no screen behind the field that would redraw over the error text
    FieldScreenRun run = runFieldScreen(setup, "End type:k F9");
    EXPECT_EQ(run.field(setup), "  Error kΩ");
    EXPECT_EQ(entry.entryRejected, 1);
    EXPECT_EQ(entry.cursorColumn, 3);
    EXPECT_EQ(shell.fieldEdited, 0);
    EXPECT_EQ(run.text(26, 27, 27), std::string(27, ' '));
    ASSERT_EQ(run.tones.size(), 2u);
    EXPECT_TRUE(run.tones[0].on);
    EXPECT_NEAR(run.tones[0].hertz, platform::timerHertz / 1360, 0.01);
    EXPECT_FALSE(run.tones[1].on);
    const double toneTicks = (run.tones[1].atSeconds - run.tones[0].atSeconds) * platform::ticksPerSecond;
    EXPECT_EQ(std::lround(toneTicks), 8);
    EXPECT_EQ(std::lround(run.elapsedTicks), 15);
}

TEST(AcceptField, RejectionPausesAlsoWithoutBeep) {
    FieldScreenSetup setup;
    setup.fieldMin = 10000;
    setup.beepEnabled = 0;
    setup.menuChoice = 0;
    FieldScreenRun run = runFieldScreen(setup, "F9");
    EXPECT_EQ(run.field(setup), "  Error kΩ");
    EXPECT_TRUE(run.tones.empty());
    EXPECT_EQ(std::lround(run.elapsedTicks), 15);
}

TEST(AcceptField, TextsThatAreNoNumberAreRejected) {
    const std::string blanks = "Space Space Space Space Space Space Space Space";
    for (const std::string& keys : {std::string("type:4.7k3"), "Home type:- " + blanks, "Home " + blanks,
                                    std::string("Home type:1E99999")}) {
        FieldScreenSetup setup;
        setup.fieldMin = 1e-12;
        runFieldScreen(setup, std::string(keys) + " F9");
        EXPECT_EQ(entry.entryRejected, 1) << keys;
        EXPECT_EQ(entry.enteredValue, 0) << keys;
    }
}

TEST(AcceptField, RejectionAsksTheParallelToolsToRedraw) {
    FieldScreenSetup setup;
    setup.fieldColumn = 39;
    setup.row = 17;
    setup.outsidePadsMenu = 1;
    setup.fieldMax = 10;
    setup.menuChoice = 4;
    runFieldScreen(setup, "F9");
    EXPECT_EQ(parallelState.calcShownRow, 15);
    EXPECT_EQ(finderState.finderShownRow, FinderState().finderShownRow);
    setup.menuChoice = 5;
    runFieldScreen(setup, "F9");
    EXPECT_EQ(finderState.finderShownRow, 15);
    EXPECT_EQ(parallelState.calcShownRow, ParallelState().calcShownRow);
}

// The pad screen reads its limits line back through acceptField; that line is never rejected.
TEST(AcceptField, LimitsLineIsTakenAsShown) {
    FieldScreenSetup setup;
    setup.fieldColumn = 55;
    setup.row = 18;
    setup.drawn = "50.00  Ω";
    setup.fieldMin = 100;
    setup.prepare = [] { entry.entryRejected = 1; };
    FieldScreenRun run = runFieldScreen(setup, "F9");
    EXPECT_NEAR(static_cast<double>(entry.enteredValue), 50.0, 1e-12);
    EXPECT_EQ(entry.entryRejected, 1);
    EXPECT_EQ(run.field(setup), "50.00  Ω  ");
    EXPECT_TRUE(run.tones.empty());

    setup.outsidePadsMenu = 1;  // row 18 of the finder is an ordinary field
    setup.menuChoice = 5;
    setup.prepare = nullptr;
    run = runFieldScreen(setup, "F9");
    EXPECT_EQ(entry.entryRejected, 1);
    EXPECT_EQ(run.text(56, 18, 7), "  Error");
}

TEST(StatusLine, MessageWithFileNameShownOnce) {
    const struct {
        uint8_t code;
        const char* name;
        const char* shown;
    } cases[] = {
        {1, "PAD10_0P.001", " File saved as PAD10_0P.001"},
        {2, "", " Disc is full "},
        {2, "PAD10_0P.002", " Disc is full PAD10_0P.002"},
        {3, "MIRDANOX.DOC", " File error! MIRDANOX.DOC"},
        {1, "ABCDEFGHIJKLMNOPQ", " File saved as ABCDEFGHIJKLM"},
    };
    for (const auto& c : cases) {
        FieldScreenSetup setup;
        setup.prepare = [&c] {
            entry.statusCode = c.code;
            entry.outputFileName = c.name;
            showStatus();
        };
        FieldScreenRun run = runFieldScreen(setup, "");
        std::string shown = c.shown;
        EXPECT_EQ(run.text(25, 28, static_cast<int>(shown.size()) + 1), shown + " ") << c.shown;
        EXPECT_EQ(run.screen.at(25, 28).background, 2) << c.shown;
        EXPECT_EQ(run.screen.at(26, 28).foreground, 11) << c.shown;
        EXPECT_EQ(entry.statusCode, 0) << c.shown;
    }
}

TEST(StatusLine, NothingPendingDrawsNothing) {
    FieldScreenSetup setup;
    setup.prepare = [] {
        entry.outputFileName = "PAD10_0P.001";
        showStatus();
    };
    FieldScreenRun run = runFieldScreen(setup, "");
    EXPECT_EQ(run.text(0, 28, 80), std::string(80, ' '));
}

}  // namespace
