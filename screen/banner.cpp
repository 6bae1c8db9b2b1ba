// Large letters built in four scratch glyphs of the font copy, and the main menu's rule frame.
#include "screen/banner.h"

#include <algorithm>
#include <array>

#include "platform/video.h"
#include "screen/shownCells.h"
#include "screen/textScreen.h"

namespace {

// Enlarges text to double size and draws a double frame. Each letter's glyph is taken from the
// font copy, its bits and lines are doubled, and the quarters go into four scratch codes of that
// same copy, which drawText then shows as 2 x 2 cells. The codes are reused, so a letter is drawn
// before the next is built. The frame bypasses the font and goes straight to the video's pixels.
constexpr uint8_t upperLeft = 0xFA, upperRight = 0xF9, lowerLeft = 0xFC, lowerRight = 0xFE;

// The scratch glyphs show pieces of a large letter, and so no character.
void setGlyphLines(ScreenState& screen, uint8_t glyph, int line, uint8_t value) {
    screen.fontShows[glyph] = noCharacter;
    screen.fontCopy[glyph * 16u + static_cast<unsigned>(line)] = value;
    screen.fontCopy[glyph * 16u + static_cast<unsigned>(line) + 1] = value;
}

}  // namespace

uint8_t widenNibble(uint8_t nibble) {
    int wide = 0;
    for (int k = 0; k < 4; ++k) {
        int bit = nibble & (1 << k);
        // Squaring moves bit k to bit 2k, and the factor 3 fills 2k and 2k + 1: 5 gives 3 x 1 + 3
        // x 16 = 0x33.
        wide += 3 * bit * bit;
    }
    return static_cast<uint8_t>(wide);
}

void drawBanner(ScreenContext& ctx, uint8_t x, uint8_t row, uint8_t shift, const std::string& text) {
    ScreenState& screen = ctx.screen;
    size_t length = std::min<size_t>(text.size(), 80);
    for (size_t i = 1; i <= length; ++i) {
        std::array<uint8_t, 16> glyph{};
        auto code = static_cast<uint8_t>(text[i - 1]);
        // Copied out first, since the text may itself hold one of the scratch codes, whose lines
        // are overwritten below.
        std::copy_n(&screen.fontCopy[code * 16u], 16, glyph.begin());
        auto column = static_cast<uint8_t>(2 * (x + i) - shift);
        for (int j = 0; j < 16; ++j) {
            uint8_t left = widenNibble(static_cast<uint8_t>(glyph[static_cast<size_t>(j)] >> 4));
            uint8_t right = widenNibble(glyph[static_cast<size_t>(j)] & 15);
            int m = j < 8 ? 2 * j : 2 * (j - 8);
            setGlyphLines(screen, j < 8 ? upperLeft : lowerLeft, m, left);
            setGlyphLines(screen, j < 8 ? upperRight : lowerRight, m, right);
        }
        drawText(ctx, column, static_cast<uint8_t>(row + 1), std::string{char(lowerLeft), char(lowerRight)});
        drawText(ctx, column, row, std::string{char(upperLeft), char(upperRight)});
    }
}

// Lines within cells, not characters: what the cells show stays as it was.
void drawBannerRules(ScreenContext& ctx) {
    struct Rule {
        int firstLine, lastLine, lineStep, firstByte, lastByte;
        uint8_t value;
    };
    // Outer rectangle (108, 23)..(531, 68) and inner rectangle (112, 27)..(527, 64).
    static constexpr std::array<Rule, 8> rules{{
        {23, 27, 4, 14, 65, 0xFF},
        {64, 68, 4, 14, 65, 0xFF},
        {23, 68, 45, 13, 13, 0x0F},
        {23, 68, 45, 66, 66, 0xF0},
        {24, 67, 1, 13, 13, 0x18},
        {24, 67, 1, 66, 66, 0x18},
        {28, 63, 1, 14, 14, 0xC0},
        {28, 63, 1, 65, 65, 0x03},
    }};
    for (const Rule& rule : rules) {
        for (int y = rule.firstLine; y <= rule.lastLine; y += rule.lineStep)
            for (int b = rule.firstByte; b <= rule.lastByte; ++b)
                platform::writeVideoByte(ctx.machine.video, static_cast<uint32_t>(y * 80 + b), rule.value);
    }
}
