// Colour slots from the command line, their palette values, and F12.
#include <gtest/gtest.h>

#include "platform/video.h"
#include "screen/palette.h"
#include "screen/screenState.h"
#include "tests/headlessRun.h"
#include "tests/machineFixture.h"

namespace {

void applyCommandLineColours() {
    commandLineColours();
    applyPalette();
}

std::array<uint8_t, 8> slotsFor(const std::vector<std::string>& parameters) {
    runOnHeadless(applyCommandLineColours, "", "12:00:00", parameters);
    return screen.colourSlots;
}

}  // namespace

TEST(CommandLineColours, ReadsUpToSixNumbersSeparatedByAnythingButDigits) {
    using Slots = std::array<uint8_t, 8>;
    struct Case {
        std::vector<std::string> parameters;
        Slots slots;
    };
    const Case cases[] = {
        {{}, {3, 8, 11, 15, 8, 2, 14, 2}},
        {{"1", "2"}, {3, 8, 1, 2, 8, 2, 14, 2}},
        {{"17"}, {3, 8, 1, 15, 8, 2, 14, 2}},
        {{"x12y"}, {3, 8, 12, 15, 8, 2, 14, 2}},
        {{"12", "x", "13"}, {3, 8, 12, 13, 8, 2, 14, 2}},
        {{"3,15,8"}, {3, 8, 3, 15, 8, 2, 14, 2}},
        {{"3/15/8"}, {3, 8, 3, 15, 8, 2, 14, 2}},
        {{"-5"}, {3, 8, 5, 15, 8, 2, 14, 2}},
        {{"1", "2", "3", "4", "5", "6", "7"}, {3, 8, 1, 2, 3, 4, 5, 6}},
        {{"9999"}, {3, 8, 15, 15, 8, 2, 14, 2}},
        {{"123456789012345", "4"}, {3, 8, 11, 4, 8, 2, 14, 2}},
        {{"Ωé", "7"}, {3, 8, 7, 15, 8, 2, 14, 2}},
    };
    for (const Case& c : cases) {
        std::string label;
        for (const auto& p : c.parameters) label += "[" + p + "]";
        EXPECT_EQ(slotsFor(c.parameters), c.slots) << label;
    }
}

TEST(Palette, SlotsProgramTheirRegistersAndTheBorderFollowsTheBackground) {
    runOnHeadless(applyCommandLineColours, "", "12:00:00", {"1", "2"});
    const auto& palette = platform::video.palette;
    EXPECT_EQ(palette[0], 0x01);   // background colour 1
    EXPECT_EQ(palette[15], 0x3A);  // text colour 2
    EXPECT_EQ(palette[14], 0x17);  // slot 10, colour 3
    EXPECT_EQ(palette[3], 0x26);   // slot 11, colour 8
    EXPECT_EQ(palette[13], 0x26);  // ohms colour 8
    EXPECT_EQ(palette[12], 0x3A);  // power colour 2
    EXPECT_EQ(palette[11], 0x36);  // menu bar text 14
    EXPECT_EQ(palette[2], 0x0A);   // bar background 2
    EXPECT_EQ(palette[1], 0x01);   // never programmed
    EXPECT_EQ(platform::video.border, 0x01);
    EXPECT_EQ(screen.borderColourNumber, 1);
}

TEST(Palette, EgaCodesBecomeTheirColours) {
    EXPECT_EQ(platform::egaToRgb(0x00), 0x000000u);
    EXPECT_EQ(platform::egaToRgb(0x3F), 0xFFFFFFu);
    EXPECT_EQ(platform::egaToRgb(0x07), 0xAAAAAAu);
    EXPECT_EQ(platform::egaToRgb(0x11), 0x0055AAu);
    EXPECT_EQ(platform::egaToRgb(0x14), 0xAA5500u);
}

TEST(Palette, F12OnTheMainMenuRestoresEverySlotAndTheBorder) {
    HeadlessRun run = runProgram("F12", {.parameters = {"1", "2", "3", "4", "5", "6"}});
    EXPECT_EQ(screen.colourSlots, defaultColourSlots);
    EXPECT_EQ(screen.borderColourNumber, 11);
    EXPECT_EQ(run.text(23, 9, 15), "DESIGN A PI PAD");  // the menu stays on screen
}
