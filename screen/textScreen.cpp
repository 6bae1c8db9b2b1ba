// The text screen primitives: filled areas, text from the font copy, coloured text through the
// video BIOS, frames, and reading text back from the pixels.
#include "screen/textScreen.h"

#include <algorithm>
#include <cstring>

#include "platform/video.h"
#include "screen/cp437.h"
#include "screen/screenState.h"

namespace {

size_t drawnLength(const std::string& text) {
    return std::min<size_t>(text.size(), 80);
}

}  // namespace

void clearWindow(uint8_t colour, CellRect cells) {
    platform::scrollWindowUp(colour, cells.top, cells.left, cells.bottom, cells.right);
}

void drawText(uint8_t column, uint8_t row, const std::string& text) {
    size_t length = drawnLength(text);
    for (size_t i = 0; i < length; ++i) {
        auto glyph = static_cast<uint8_t>(text[i]);
        for (uint32_t line = 0; line < 16; ++line)
            platform::writeVideoByte(row * 1280u + line * 80u + column + static_cast<uint32_t>(i),
                                     screen.fontCopy[glyph * 16u + line]);
    }
}

void writeColourText(uint8_t column, uint8_t row, uint8_t colour, const std::string& text) {
    auto length = static_cast<int>(drawnLength(text));
    if (length == 0) return;
    if (colour >= 128) clearWindow(2, {column, row, static_cast<uint8_t>(column + length - 1), row});
    platform::writeString(column, row, colour, reinterpret_cast<const uint8_t*>(text.data()), length);
}

std::string readScreenText(uint8_t column, uint8_t row, uint8_t count) {
    std::string text(count, ' ');
    for (int i = 1; i <= count; ++i) {
        platform::setCursorPosition(static_cast<uint8_t>(column + i), row);
        uint8_t code = platform::readCharacterAtCursor();
        if (code == cp437Code::fullBlock) code = 0;
        if (code <= 32) code = 32;
        text[static_cast<size_t>(i - 1)] = static_cast<char>(code);
    }
    return text;
}

void drawFrame(CellRect frame) {
    const auto [left, top, right, bottom] = frame;
    static const std::string horizontal = cp437("═"), vertical = cp437("║");
    for (int x = left; x <= right; ++x) {
        drawText(static_cast<uint8_t>(x), top, horizontal);
        drawText(static_cast<uint8_t>(x), bottom, horizontal);
    }
    for (int y = top; y <= bottom; ++y) {
        drawText(left, static_cast<uint8_t>(y), vertical);
        drawText(right, static_cast<uint8_t>(y), vertical);
    }
    drawText(left, top, cp437("╔"));
    drawText(right, top, cp437("╗"));
    drawText(left, bottom, cp437("╚"));
    drawText(right, bottom, cp437("╝"));
}

void fontCopy() {
    std::memcpy(screen.fontCopy.data(), platform::romFontAddress(), screen.fontCopy.size());
}
