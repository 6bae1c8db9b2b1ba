// The pixel results of the text screen primitives and the read-back of cells.
#include <gtest/gtest.h>

#include "platform/frameReading.h"
#include "platform/romFont.h"
#include "screen/banner.h"
#include "screen/cp437.h"
#include "screen/screenState.h"
#include "screen/textScreen.h"
#include "tests/machineFixture.h"

using TextScreen = GraphicsScreen;

namespace {
std::vector<uint8_t> romGlyph(uint8_t code) {
    return {&platform::romFont8x16[code * 16], &platform::romFont8x16[code * 16 + 16]};
}

// Cells column + 1 .. column + count as a reader of the pixels takes them, with the blanks that
// shownText gives for a blank, a block or a control picture: the pixels must agree with what the
// screen notes it drew.
std::string pixelText(platform::Video& video, uint8_t column, uint8_t row, uint8_t count) {
    std::string text(count, ' ');
    for (int i = 1; i <= count; ++i) {
        platform::setCursorPosition(video, static_cast<uint8_t>(column + i), row);
        uint8_t code = platform::readCharacterAtCursor(video);
        if (code == cp437Code::fullBlock) code = 0;
        if (code <= 32) code = 32;
        text[static_cast<size_t>(i - 1)] = static_cast<char>(code);
    }
    return text;
}
}  // namespace

TEST_F(TextScreen, BarFormFillsExactlyItsCellsAndCombinesByExclusiveOr) {
    writeColourText(ctx, 10, 5, barColour, "ABCDE");
    for (int column = 10; column <= 14; ++column)
        EXPECT_EQ(indicesInCell(column, 5), (std::vector<uint8_t>{2, 11})) << column;
    EXPECT_EQ(indicesInCell(9, 5), std::vector<uint8_t>{0});
    EXPECT_EQ(indicesInCell(15, 5), std::vector<uint8_t>{0});
    // Index 11 exactly where the ROM glyph of 'A' has its pixels.
    for (int line = 0; line < 16; ++line)
        for (int bit = 0; bit < 8; ++bit)
            EXPECT_EQ(pixel(80 + bit, 80 + line), (platform::romFont8x16['A' * 16 + line] & (0x80 >> bit)) ? 11 : 2);
}

TEST_F(TextScreen, DrawingOverABarReplacesItWithTheBackground) {
    writeColourText(ctx, 10, 5, barColour, "ABCDE");
    drawText(ctx, 11, 5, "X");
    writeColourText(ctx, 12, 5, 15, "YZ");
    EXPECT_EQ(indicesInCell(11, 5), (std::vector<uint8_t>{0, 15}));
    EXPECT_EQ(cellBits(11, 5), romGlyph('X'));
    EXPECT_EQ(indicesInCell(12, 5), (std::vector<uint8_t>{0, 15}));
    EXPECT_EQ(indicesInCell(10, 5), (std::vector<uint8_t>{2, 11}));
}

TEST_F(TextScreen, DrawTextDrawsNothingForEmptyAndAtMostEightyCharacters) {
    drawText(ctx, 0, 3, "");
    EXPECT_EQ(indicesInCell(0, 3), std::vector<uint8_t>{0});
    drawText(ctx, 0, 4, std::string(100, 'W'));
    EXPECT_EQ(cellBits(79, 4), romGlyph('W'));
    EXPECT_EQ(indicesInCell(0, 5), std::vector<uint8_t>{0});  // nothing wrapped to the next row
}

TEST_F(TextScreen, ClearWindowFillsExactlyItsCells) {
    clearWindow(ctx, 7, {3, 2, 5, 4});
    for (int row = 1; row <= 5; ++row)
        for (int column = 2; column <= 6; ++column) {
            bool inside = row >= 2 && row <= 4 && column >= 3 && column <= 5;
            EXPECT_EQ(indicesInCell(column, row), std::vector<uint8_t>{uint8_t(inside ? 7 : 0)})
                << column << "," << row;
        }
}

TEST_F(TextScreen, FrameHasDoubleLinesAndCorners) {
    drawFrame(ctx, {20, 8, 58, 19});
    std::string top = "╔";
    for (int i = 0; i < 37; ++i) top += "═";
    EXPECT_EQ(shownText(ctx, 19, 8, 39), cp437(top + "╗"));
    EXPECT_EQ(pixelText(machine.video, 19, 8, 39), cp437(top + "╗"));
    for (int row = 9; row <= 18; ++row) {
        EXPECT_EQ(shownText(ctx, 19, static_cast<uint8_t>(row), 1), cp437("║"));
        EXPECT_EQ(pixelText(machine.video, 19, static_cast<uint8_t>(row), 1), cp437("║"));
        EXPECT_EQ(shownText(ctx, 57, static_cast<uint8_t>(row), 1), cp437("║"));
        EXPECT_EQ(pixelText(machine.video, 57, static_cast<uint8_t>(row), 1), cp437("║"));
    }
    EXPECT_EQ(shownText(ctx, 19, 19, 1), cp437("╚"));
    EXPECT_EQ(pixelText(machine.video, 19, 19, 1), cp437("╚"));
    EXPECT_EQ(shownText(ctx, 57, 19, 1), cp437("╝"));
    EXPECT_EQ(pixelText(machine.video, 57, 19, 1), cp437("╝"));
}

TEST_F(TextScreen, ReadBackMapsBlanksBarsBlocksAndControlGlyphsToSpaces) {
    drawText(ctx, 66, 12, "4k7");
    EXPECT_EQ(shownText(ctx, 65, 12, 9), "4k7      ");
    EXPECT_EQ(pixelText(machine.video, 65, 12, 9), "4k7      ");
    writeColourText(ctx, 30, 12, barColour, "   ");
    drawText(ctx, 31, 12, cp437Char(cp437Code::fullBlock));
    drawText(ctx, 32, 12, cp437Char(cp437Code::notes));
    writeColourText(ctx, 33, 12, 13, "Q");
    EXPECT_EQ(shownText(ctx, 29, 12, 4), "   Q");
    EXPECT_EQ(pixelText(machine.video, 29, 12, 4), "   Q");
}

TEST_F(TextScreen, EveryCharacterDrawnReadsBackAsItself) {
    for (int code = 33; code < 256; ++code) {
        if (code == 0xDB || code == 0xFF) continue;
        drawText(ctx, 1, 1, cp437Char(static_cast<uint8_t>(code)));
        EXPECT_EQ(static_cast<uint8_t>(shownText(ctx, 0, 1, 1)[0]), code);
        EXPECT_EQ(static_cast<uint8_t>(pixelText(machine.video, 0, 1, 1)[0]), code);
    }
}

TEST_F(TextScreen, BannerLetterFillsTwoByTwoCellsFromItsQuarters) {
    drawBanner(ctx, 7, 2, 1, "A");
    std::vector<uint8_t> glyph = romGlyph('A');
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) {
            bool set = glyph[static_cast<size_t>(y / 2)] & (0x80 >> (x / 2));
            EXPECT_EQ(pixel(15 * 8 + x, 2 * 16 + y), set ? 15 : 0) << x << "," << y;
        }
    EXPECT_EQ(indicesInCell(14, 2), std::vector<uint8_t>{0});
    EXPECT_EQ(indicesInCell(17, 3), std::vector<uint8_t>{0});
    // The scratch glyph 0xFA keeps the upper-left quarter of the last letter.
    drawText(ctx, 40, 10, cp437Char(0xFA));
    for (int line = 0; line < 16; ++line)
        EXPECT_EQ(cellBits(40, 10)[static_cast<size_t>(line)], widenNibble(glyph[static_cast<size_t>(line / 2)] >> 4));
}

TEST(Banner, WidenNibbleDoublesEveryBit) {
    struct Case {
        uint8_t nibble, wide;
    };
    for (Case c :
         {Case{0x0, 0x00}, Case{0x1, 0x03}, Case{0x8, 0xC0}, Case{0x9, 0xC3}, Case{0x5, 0x33}, Case{0xF, 0xFF}})
        EXPECT_EQ(widenNibble(c.nibble), c.wide) << int(c.nibble);
}

TEST_F(TextScreen, BannerRulesLightTheTwoRectangles) {
    drawBannerRules(ctx);
    auto lit = [this](int x, int y) { return pixel(x, y) == 15; };
    for (int x = 108; x <= 531; ++x) EXPECT_TRUE(lit(x, 23) && lit(x, 68)) << x;
    for (int x = 112; x <= 527; ++x) EXPECT_TRUE(lit(x, 27) && lit(x, 64)) << x;
    EXPECT_FALSE(lit(107, 23));
    EXPECT_FALSE(lit(532, 23));
    for (int y = 24; y <= 67; ++y) EXPECT_TRUE(lit(107, y) && lit(108, y) && lit(531, y) && lit(532, y)) << y;
    for (int y = 28; y <= 63; ++y) EXPECT_TRUE(lit(112, y) && lit(113, y) && lit(526, y) && lit(527, y)) << y;
    EXPECT_FALSE(lit(114, 40));
    EXPECT_FALSE(lit(106, 40));
    EXPECT_FALSE(lit(300, 45));
}
