// The colour menu driven from the main menu: its layout and label colours, the keys that
// choose a slot and change its colour at once, F12, and what stays between visits.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "colours/colourMenu.h"
#include "screen/screenState.h"
#include "tests/headlessRun.h"

namespace {

// The six numbers of rows 12 to 17 as the menu shows them.
std::array<std::string, 6> numbersShown(const HeadlessRun& run) {
    std::array<std::string, 6> numbers;
    // Each number takes three cells from column 46, with blanks on its left, so 8 reads as "  8".
    // Index 0 is row 12.
    for (int row = 12; row <= 17; ++row) numbers[static_cast<size_t>(row - 12)] = run.text(46, row, 3);
    return numbers;
}

// Reads the colours from the screen state in the order of numbersShown: slot 12 + i belongs to row
// 12 + i, so one expected array serves for both.
std::array<uint8_t, 6> userSlots(ScreenState& screen) {
    std::array<uint8_t, 6> slots;
    for (int slot = 12; slot <= 17; ++slot) slots[static_cast<size_t>(slot - 12)] = colourSlot(screen, slot);
    return slots;
}

}  // namespace

TEST(ColourMenu, ShowsLabelsNumbersAndHintsWithThreeLabelsInTheirOwnColours) {
    HeadlessRun run = runProgram("7");
    EXPECT_EQ(run.text(33, 11, 16), "Colour number  ▼");
    const char* labels[] = {"Background...", "Text colour..", "Ohms colour..", "Power colour ",
                            "Menu bar text", "Bar backgrnd ", "Use ←↑↓→ F12 "};
    for (int row = 12; row <= 18; ++row) EXPECT_EQ(run.text(33, row, 13), labels[row - 12]) << row;
    EXPECT_EQ(numbersShown(run), (std::array<std::string, 6>{" 11", " 15", "  8", "  2", " 14", "  2"}));
    EXPECT_EQ(run.text(32, 21, 17), "Press Esc to exit");
    EXPECT_EQ(run.text(31, 23, 19), "F12 default colours");
    // Two opposite corners of the frame, column 29 of row 10 and column 50 of row 19, pin both its
    // place and its size.
    EXPECT_EQ(run.text(29, 10, 1) + run.text(50, 19, 1), "╔╝");
    EXPECT_EQ(run.colours(33, 12, 1), "f0");
    EXPECT_EQ(run.colours(33, 14, 1), "d0");
    EXPECT_EQ(run.colours(33, 15, 1), "c0");
    EXPECT_EQ(run.colours(33, 17, 1), "b2");
    EXPECT_EQ(run.program->ctx.screen.insertMode, 1) << "the block cursor while the menu runs";
}

// Each case starts a new program, so its expected slots are the defaults 11, 15, 8, 2, 14, 2 with
// the case's changes. Colours wrap within 0 to 15 and rows within 12 to 17: "Up Up Left Left Left"
// goes from row 12 to 17 to 16, then takes 14 down to 11. F12 restores the six colours but leaves
// the row where it was.
TEST(ColourMenu, KeysChooseASlotAndChangeItsColourAtOnce) {
    struct Case {
        std::string keys;
        std::array<uint8_t, 6> slots;
        int16_t row;
    } cases[] = {
        {"Right", {12, 15, 8, 2, 14, 2}, 12},
        {"Left", {10, 15, 8, 2, 14, 2}, 12},
        {"Down Right", {11, 0, 8, 2, 14, 2}, 13},        // 15 + 1 is 0
        {"Down Right Left", {11, 15, 8, 2, 14, 2}, 13},  // 0 - 1 is 15
        {"Up", {11, 15, 8, 2, 14, 2}, 17},
        {"Up Down", {11, 15, 8, 2, 14, 2}, 12},
        {"Up Up Left Left Left", {11, 15, 8, 2, 11, 2}, 16},
        {"Right Down Right Down Right F12", {11, 15, 8, 2, 14, 2}, 14},
        {"a 5 x Enter Space F1 PgDn", {11, 15, 8, 2, 14, 2}, 12},
    };
    for (const Case& c : cases) {
        HeadlessRun run = runProgram("7 " + c.keys);
        EXPECT_EQ(userSlots(run.program->ctx.screen), c.slots) << c.keys;
        EXPECT_EQ(run.program->ctx.colourMenu.colourMenuRow, c.row) << c.keys;
        for (size_t i = 0; i < 6; ++i) {
            char expected[4];
            // Three digits and the closing zero fill the four bytes exactly.
            std::snprintf(expected, sizeof expected, "%3d", c.slots[i]);
            EXPECT_EQ(numbersShown(run)[i], expected) << c.keys << ", row " << 12 + i;
        }
        EXPECT_EQ(run.program->ctx.screen.borderColourNumber, c.slots[0]) << c.keys << ": the palette follows at once";
        EXPECT_EQ(run.text(33, 11, 13), "Colour number") << c.keys << ": still in the menu";
    }
}

TEST(ColourMenu, EscLeavesWithTheColoursAndTheRowKeptForTheNextVisit) {
    HeadlessRun run = runProgram("7 Down Down Right Esc");
    EXPECT_EQ(run.text(23, 9, 33), "DESIGN A PI PAD               (1)");
    EXPECT_EQ(colourSlot(run.program->ctx.screen, 14), 9);
    EXPECT_EQ(run.program->ctx.screen.insertMode, 0) << "the insert mode is given back";

    // The first visit changes no colour and leaves on row 14. Right on the second visit then turns
    // 8 into 9 in slot 14; had the row gone back to 12, slot 12 would have changed instead.
    HeadlessRun again = runProgram("7 Down Down Esc F2 Right");
    EXPECT_EQ(again.program->ctx.colourMenu.colourMenuRow, 14);
    EXPECT_EQ(colourSlot(again.program->ctx.screen, 14), 9);
    EXPECT_EQ(again.text(46, 14, 3), "  9");
}
