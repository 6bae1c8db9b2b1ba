// Colour slots from the command line, their palette values, and F12.
#include <gtest/gtest.h>

#include "frontends/common/options.h"
#include "platform/video.h"
#include "screen/palette.h"
#include "screen/screenState.h"
#include "tests/headlessRun.h"
#include "tests/machineFixture.h"

namespace {

// Checks how colour numbers given as parameters reach the colour slots, the palette registers and
// the border, how palette codes convert to RGB, and how F12 resets the slots. The helper fills the
// slots first and then programs the palette from them, so the order of its two calls matters. The
// register test runs just this helper, while the slot and F12 tests run the whole program and
// inspect the state it leaves.
void applyCommandLineColours(ProgramState& ctx) {
    commandLineColours(ctx);
    applyPalette(ctx);
}

}  // namespace

// The colour numbers of the command line, whatever the parameters hold, as the whole program
// reads them at start-up.
TEST(CommandLineColours, ReadsUpToSixNumbersSeparatedByAnythingButDigits) {
    using Slots = std::array<uint8_t, 8>;
    struct Case {
        const char* id;
        std::vector<std::string> parameters;
        Slots slots;
    };
    // The first number lands at index 2 and the sixth at index 7, so the leading 3 and 8 stay the
    // same in the cases below.
    const Slots defaults{3, 8, 11, 15, 8, 2, 14, 2};
    // A number keeps its low four bits: 1234 is 0x4D2 and gives 2. A run too long to convert still
    // uses up its slot, so the 4 after it goes to index 3. The byte string is split into pieces
    // because a digit right after \xFF would join the hex escape. In the 80-character case the x's
    // and "12" fill 80 places alone, yet only the 1 is read, so one place goes to something ahead
    // of them.
    const Case cases[] = {
        {"none", {}, defaults},
        {"two", {"1", "2"}, {3, 8, 1, 2, 8, 2, 14, 2}},
        {"above 15 keeps the low four bits", {"17"}, {3, 8, 1, 15, 8, 2, 14, 2}},
        {"letters around", {"x12y"}, {3, 8, 12, 15, 8, 2, 14, 2}},
        {"a parameter without digits", {"12", "x", "13"}, {3, 8, 12, 13, 8, 2, 14, 2}},
        {"commas", {"3,15,8"}, {3, 8, 3, 15, 8, 2, 14, 2}},
        {"slashes", {"3/15/8"}, {3, 8, 3, 15, 8, 2, 14, 2}},
        {"a minus sign separates", {"-5"}, {3, 8, 5, 15, 8, 2, 14, 2}},
        {"four digits convert", {"1234", "9999"}, {3, 8, 2, 15, 8, 2, 14, 2}},
        {"nine digits convert", {"123456789"}, {3, 8, 5, 15, 8, 2, 14, 2}},
        {"an overlong run keeps its slot", {"123456789012345", "4"}, {3, 8, 11, 4, 8, 2, 14, 2}},
        {"a much longer run keeps its slot", {std::string(70, '7'), "4"}, {3, 8, 11, 4, 8, 2, 14, 2}},
        {"leading zeros count as digits", {"0000000000000007"}, defaults},
        {"non-ASCII characters separate", {"Ωé", "7"}, {3, 8, 7, 15, 8, 2, 14, 2}},
        {"non-ASCII bytes separate",
         {"\xFF"
          "1\xCE\xA9"
          "2\x80"
          "3"},
         {3, 8, 1, 2, 3, 2, 14, 2}},
        {"nothing but separators", {"\xFF\xFE", "--", "-", ",,,"}, defaults},
        // The six parameters are joined with blanks and cut at 80 characters: the digits beyond
        // are never read.
        {"cut at eighty characters", {std::string(78, 'x') + "12"}, {3, 8, 1, 15, 8, 2, 14, 2}},
        {"only six parameters are read", {"1", "2", "3", "4", "5", "6", "7", "8"}, {3, 8, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        HeadlessRun run = runProgram("", {.parameters = c.parameters});
        EXPECT_EQ(run.status, 0) << c.id;
        EXPECT_EQ(run.program->ctx.screen.colourSlots, c.slots) << c.id;
    }
}

TEST(Palette, SlotsProgramTheirRegistersAndTheBorderFollowsTheBackground) {
    HeadlessProgram program("", parseClock("12:00:00").value_or(0), {"1", "2"});
    program.run(applyCommandLineColours);
    const auto& palette = program.machine.video.palette;
    // The slots hold {3, 8, 1, 2, 8, 2, 14, 2} here. A register's value depends on the slot's role
    // as well as its number: colour 2 gives 0x3A for text but 0x0A for the bar background.
    EXPECT_EQ(palette[0], 0x01);   // background colour 1
    EXPECT_EQ(palette[15], 0x3A);  // text colour 2
    EXPECT_EQ(palette[14], 0x17);  // slot 10, colour 3
    EXPECT_EQ(palette[3], 0x26);   // slot 11, colour 8
    EXPECT_EQ(palette[13], 0x26);  // ohms colour 8
    EXPECT_EQ(palette[12], 0x3A);  // power colour 2
    EXPECT_EQ(palette[11], 0x36);  // menu bar text 14
    EXPECT_EQ(palette[2], 0x0A);   // bar background 2
    EXPECT_EQ(palette[1], 0x01);   // never programmed
    EXPECT_EQ(program.machine.video.border, 0x01);
    EXPECT_EQ(program.ctx.screen.borderColourNumber, 1);
}

// Bits 0 to 2 add 0xAA to blue, green and red, and bits 3 to 5 add 0x55 in the same order. So
// 0x14, bits 2 and 4, is red 0xAA with green 0x55.
TEST(Palette, EgaCodesBecomeTheirColours) {
    EXPECT_EQ(platform::egaToRgb(0x00), 0x000000u);
    EXPECT_EQ(platform::egaToRgb(0x3F), 0xFFFFFFu);
    EXPECT_EQ(platform::egaToRgb(0x07), 0xAAAAAAu);
    EXPECT_EQ(platform::egaToRgb(0x11), 0x0055AAu);
    EXPECT_EQ(platform::egaToRgb(0x14), 0xAA5500u);
}

TEST(Palette, F12OnTheMainMenuRestoresEverySlotAndTheBorder) {
    // Six parameters move indexes 2 to 7 away from their defaults, so the comparison fails unless
    // F12 resets them. The border must return to 11, the default background.
    HeadlessRun run = runProgram("F12", {.parameters = {"1", "2", "3", "4", "5", "6"}});
    EXPECT_EQ(run.program->ctx.screen.colourSlots, defaultColourSlots);
    EXPECT_EQ(run.program->ctx.screen.borderColourNumber, 11);
    EXPECT_EQ(run.text(23, 9, 15), "DESIGN A PI PAD");  // the menu stays on screen
}
