// The entry field on screen: typing, the editing keys, acceptField with its range test, the
// rejection with "  Error", the beep and the pause, the preferred-value line, the status line.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/valueParser.h"
#include "entry/entryState.h"
#include "entry/textFileWriter.h"
#include "platform/timer.h"
#include "screen/palette.h"
#include "screen/screenState.h"
#include "screen/textScreen.h"
#include "tests/fieldScreen.h"

namespace {

// Drives a single entry field by scripted keys and compares what is left: the cells on screen, the
// cursor and edited flag, the entries taken, the tones and the virtual time. A test fills a
// FieldScreenSetup, hands it with a key string to runFieldScreen and reads the FieldScreenRun that
// comes back. Each run starts a program of its own, so nothing carries over between cases. State
// that the setup has no member for is set through its prepare hook before the first key.
struct EditCase {
    const char* id;
    // Cells are counted from 1 to 9; the unit after them is never a cursor position in these
    // cases.
    int16_t cursor;
    const char* keys;
    const char* field;  // the nine cells and the unit cell after them
    int16_t cursorAfter;
    uint8_t editedAfter;
    uint8_t insertMode = 0;
    const char* drawn = "  4.730 kΩ";
    bool takesPrefixLetters = true;
};

// In "overwrite" 22n goes into cells 3 to 5 and the cursor stops at 6. Inserting moves cells only
// as far as 7, so "  4.730 k" with a 5 put into cell 2 loses its last 0 while the prefix in cell 9
// stays. Deleting closes up from the right and draws the unit along, leaving a blank in its place.
// In cell 9 the cursor stays put, so of "12" the 2 remains.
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
    {"attenuationRowRefusesPrefix", 3, "type:3k5", "  35.00 dB", 5, 1, 0, "  20.00 dB", false},
    {"attenuationRowTakesExponent", 3, "type:1E2", "  1E200 dB", 6, 1, 0, "  20.00 dB", false},
    {"resistorRowTakesPrefix", 3, "type:3k5", "  3k530 kΩ", 6, 1},
};

TEST(FieldEditor, TypingAndEditingKeys) {
    for (const EditCase& c : editCases) {
        FieldScreenSetup setup;
        setup.cursorColumn = c.cursor;
        setup.insertMode = c.insertMode;
        setup.drawn = c.drawn;
        setup.takesPrefixLetters = c.takesPrefixLetters;
        FieldScreenRun run = runFieldScreen(setup, c.keys);
        EXPECT_EQ(run.field(setup), c.field) << c.id;
        EXPECT_EQ(run.program->ctx.entry.cursorColumn, c.cursorAfter) << c.id;
        EXPECT_EQ(run.program->ctx.entry.fieldEdited, c.editedAfter != 0) << c.id;
    }
}

TEST(FieldEditor, InsKeyTogglesInsertMode) {
    FieldScreenSetup setup;
    FieldScreenRun run = runFieldScreen(setup, "Ins");
    EXPECT_TRUE(run.program->ctx.screen.insertMode);
    // This run starts again with insert mode off, so the two presses switch it on and off again.
    run = runFieldScreen(setup, "Ins Ins");
    EXPECT_FALSE(run.program->ctx.screen.insertMode);
}

TEST(FieldEditor, F12RestoresDefaultColours) {
    FieldScreenSetup setup;
    // One colour is changed before the key arrives; the whole set is then compared, so F12 must
    // also leave the other slots at their defaults.
    setup.prepare = [](ProgramState& ctx) { colourSlot(ctx.screen, 10) = 5; };
    FieldScreenRun run = runFieldScreen(setup, "F12");
    EXPECT_EQ(run.program->ctx.screen.colourSlots, defaultColourSlots);
}

// F9 validates the field; the closest preferred value is shown on the row the screen names
// (27 on the resistor rows of the pad screen, 28 in the parallel tools), or not at all.
TEST(AcceptField, PreferredValueWhereResistorsAreEntered) {
    // 4.72 lies 0.02 from 4.7 in the 5% series and 0.03 from 4.75 in the 1% series, so the 5%
    // value is offered. 4.75 is itself a 1% value, and 9.8 is nearer to 9.76 than to 10.
    const struct {
        const char* id;
        uint8_t preferredValueRow;
        uint8_t fieldColumn, row;
        const char* drawn;
        const char* line;
    } cases[] = {
        {"padR1", 27, 65, 12, "  4.720 kΩ", "Closest 5% resistor  4.7 kΩ"},
        {"padR3", 27, 65, 14, "  4.750 kΩ", "Closest 1% resistor 4.75 kΩ"},
        {"padSource", 0, 65, 9, "  4.750 kΩ", ""},
        {"parallelTool", 28, 39, 16, "  9.800 kΩ", "Closest 1% resistor 9.76 kΩ"},
    };
    for (const auto& c : cases) {
        FieldScreenSetup setup;
        setup.preferredValueRow = c.preferredValueRow;
        setup.fieldColumn = c.fieldColumn;
        setup.row = c.row;
        setup.drawn = c.drawn;
        FieldScreenRun run = runFieldScreen(setup, "F9");
        EXPECT_EQ(run.redrawsAfterRejection, 0) << c.id;
        // Both rows are read in each case, so a line on the wrong row fails as well; with row 0
        // both have to be blank.
        for (int row : {27, 28}) {
            std::string expected = row == c.preferredValueRow ? c.line : std::string(27, ' ');
            EXPECT_EQ(run.text(26, row, 27), expected) << c.id << " row " << row;
        }
    }
}

TEST(AcceptField, EnterUpAndDownClearThePreferredLine) {
    FieldScreenSetup setup;
    // The scripts leave the field with and without an edit after the check, as an edited field
    // goes through acceptField once more and an unedited one does not.
    for (const char* keys : {"F9 Enter", "F9 type:5 Enter", "F9 Up", "F9 Down"}) {
        FieldScreenRun run = runFieldScreen(setup, keys);
        EXPECT_EQ(run.text(0, 27, 80), std::string(80, ' ')) << keys;
    }
}

TEST(AcceptField, TypedValueIsTakenWithItsPrefix) {
    FieldScreenSetup setup;
    setup.drawn = "  1.000 kΩ";
    // Home starts in cell 1, 0M1 fills cells 1 to 3 and the six blanks cells 4 to 9, wiping out
    // the old k. What is read is 0M1, the prefix standing for the point: 0.1 million, or 100000.
    FieldScreenRun checked = runFieldScreen(setup, "Home type:0M1 Space Space Space Space Space Space F9");
    EXPECT_TRUE(checked.program->ctx.entry.fieldEdited);  // a successful check leaves the entry to the screen
    FieldScreenRun run = runFieldScreen(setup, "Home type:0M1 Space Space Space Space Space Space Enter");
    ASSERT_EQ(run.taken.size(), 1u);
    EXPECT_NEAR(static_cast<double>(run.taken[0].value), 100000.0, 1e-9);
    EXPECT_FALSE(run.taken[0].rejected);
    // Enter without an edit takes nothing.
    EXPECT_TRUE(runFieldScreen(setup, "Enter").taken.empty());
}

TEST(AcceptField, RejectionShowsErrorBeepsAndPauses) {
    FieldScreenSetup setup;
    setup.fieldMax = 1000;
    // Typing k over the k in cell 9 leaves the value at 4730 but marks the field as edited, so the
    // rejection has a flag to clear. 4730 is above the limit of 1000.
    FieldScreenRun run = runFieldScreen(setup, "End type:k F9");
    EXPECT_EQ(run.field(setup), "  Error kΩ");
    EXPECT_EQ(run.redrawsAfterRejection, 1);
    EXPECT_EQ(run.program->ctx.entry.cursorColumn, 3);
    EXPECT_FALSE(run.program->ctx.entry.fieldEdited);
    // A rejected value gets no preferred-value line.
    EXPECT_EQ(run.text(26, 27, 27), std::string(27, ' '));
    ASSERT_EQ(run.tones.size(), 2u);
    EXPECT_TRUE(run.tones[0].on);
    EXPECT_NEAR(run.tones[0].hertz, platform::timerHertz / 1360, 0.01);
    EXPECT_FALSE(run.tones[1].on);
    // The tone lasts 8 ticks, within the 15 that the whole rejection takes.
    const double toneTicks = (run.tones[1].atSeconds - run.tones[0].atSeconds) * platform::ticksPerSecond;
    EXPECT_EQ(std::lround(toneTicks), 8);
    EXPECT_EQ(std::lround(run.elapsedTicks), 15);
}

// The pause is counted tick by tick: across midnight, where the tick count starts again from 0,
// it lasts as long as at noon.
TEST(AcceptField, RejectionPauseAcrossMidnight) {
    // At the PC's rate of about 18.2 ticks a second, 15 ticks last some 0.82 seconds. From 86399.0
    // the pause ends just before midnight; from 86399.5 and 86399.9 midnight falls inside it.
    for (double start : {12 * 3600.0, 86399.0, 86399.5, 86399.9}) {
        FieldScreenSetup setup;
        // The drawn 4.730 k is 4730, below this limit, so F9 rejects it without any typing.
        setup.fieldMin = 10000;
        setup.startSeconds = start;
        FieldScreenRun run = runFieldScreen(setup, "F9");
        EXPECT_EQ(run.field(setup), "  Error kΩ") << start;
        EXPECT_NEAR(run.elapsedTicks, 15, 1.5) << start;  // within the phase of the first tick
        ASSERT_EQ(run.tones.size(), 2u) << start;
    }
}

TEST(AcceptField, RejectionPausesAlsoWithoutBeep) {
    FieldScreenSetup setup;
    setup.fieldMin = 10000;
    setup.beepEnabled = false;
    FieldScreenRun run = runFieldScreen(setup, "F9");
    EXPECT_EQ(run.field(setup), "  Error kΩ");
    EXPECT_TRUE(run.tones.empty());
    // The same 15 ticks as with the beep: the length of the pause does not depend on the tone.
    EXPECT_EQ(std::lround(run.elapsedTicks), 15);
}

TEST(AcceptField, TextsThatAreNoNumberAreRejected) {
    // Eight blanks fill cells 2 to 9 after a typed minus, which then stands alone. Typed from cell
    // 1 they end at cell 8 and leave the k in cell 9, a prefix without a number.
    const std::string blanks = "Space Space Space Space Space Space Space Space";
    // Cells not typed over keep their old content. 1E99999 fills cells 1 to 7, but 1E-400 only
    // six, so the old 0 in cell 7 follows it and the text reads 1E-4000, with the k still in cell
    // 9.
    for (const std::string& keys : {std::string("type:4.7k3"), "Home type:- " + blanks, "Home " + blanks,
                                    std::string("Home type:1E99999"), std::string("Home type:1E-400")}) {
        FieldScreenSetup setup;
        setup.fieldMin = 0;  // a lower limit shown and read back as 0 lets nothing of 0 or below through
        FieldScreenRun run = runFieldScreen(setup, std::string(keys) + " Enter");
        ASSERT_EQ(run.taken.size(), 1u) << keys;
        EXPECT_TRUE(run.taken[0].rejected) << keys;
        EXPECT_EQ(run.taken[0].value, 0) << keys;
        EXPECT_EQ(run.redrawsAfterRejection, 1) << keys;
    }
}

// Limits are read back from their drawn texts, at the precision shown, and never rejected.
TEST(AcceptField, LimitsAreReadAsShown) {
    FieldScreenSetup setup;
    setup.fieldColumn = 55;
    setup.row = 18;
    setup.drawn = "50.00  Ω";
    double read = 0;
    // The hook draws and reads the text itself, before the screen draws setup.drawn over the same
    // cells. The text starts at column 56 because the first cell lies one to the right of field
    // column 55.
    setup.prepare = [&read](ProgramState& ctx) {
        drawText(ctx, 56, 18, "50.00  \xEA");
        read = static_cast<double>(engine::readFieldValue(fieldCharacters(ctx, 55, 18)).value);
    };
    FieldScreenRun run = runFieldScreen(setup, "");
    EXPECT_NEAR(read, 50.0, 1e-12);
    // The same text as the pad screen takes its limits from it: drawn from the field's column.
    EXPECT_NEAR(static_cast<double>(valueOfFieldText(" 50.00  \xEA")), 50.0, 1e-12);
    // The drawn text is eight characters long, so the last two of the ten cells stay blank.
    EXPECT_EQ(run.field(setup), "50.00  Ω  ");
    EXPECT_TRUE(run.tones.empty());
}

TEST(StatusLine, MessageWithFileNameShownOnce) {
    // A message without a name still ends in a blank. The 17-letter name is cut after its 13th
    // letter, M.
    const struct {
        FileStatus status;
        const char* name;
        const char* shown;
    } cases[] = {
        {FileStatus::saved, "PAD10_0P.001", " File saved as PAD10_0P.001"},
        {FileStatus::discFull, "", " Disc is full "},
        {FileStatus::discFull, "PAD10_0P.002", " Disc is full PAD10_0P.002"},
        {FileStatus::fileError, "MIRDANOX.DOC", " File error! MIRDANOX.DOC"},
        {FileStatus::saved, "ABCDEFGHIJKLMNOPQ", " File saved as ABCDEFGHIJKLM"},
    };
    for (const auto& c : cases) {
        FieldScreenSetup setup;
        setup.prepare = [&c](ProgramState& ctx) {
            ctx.entry.outputFileName = c.name;
            showStatus(ctx, c.status);
        };
        FieldScreenRun run = runFieldScreen(setup, "");
        std::string shown = c.shown;
        // One cell more than the message is read and must be blank, so a longer name or a leftover
        // would be noticed.
        EXPECT_EQ(run.text(25, 28, static_cast<int>(shown.size()) + 1), shown + " ") << c.shown;
        EXPECT_EQ(run.screen.at(25, 28).background, 2) << c.shown;
        EXPECT_EQ(run.screen.at(26, 28).foreground, 11) << c.shown;
    }
}

}  // namespace
