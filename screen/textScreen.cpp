// The text screen primitives: filled areas, text from the font copy, coloured text through the
// video BIOS, frames; each notes what the cells it drew show.
#include "screen/textScreen.h"

#include <algorithm>
#include <cstring>

#include "platform/video.h"
#include "screen/cp437.h"

namespace {

constexpr uint8_t statusColumn = 25;

size_t drawnLength(const std::string& text) {
    return std::min<size_t>(text.size(), 80);
}

bool inGraphics(const ScreenContext& ctx) {
    return ctx.machine.video.mode == platform::graphicsMode;
}

// Anything drawn over the status message ends it.
void drawnOver(ScreenContext& ctx, int left, int top, int right, int bottom) {
    ScreenState& screen = ctx.screen;
    if (screen.statusText.empty() || top > statusRow || bottom < statusRow) return;
    const int last = statusColumn + static_cast<int>(screen.statusText.size()) - 1;
    if (right < statusColumn || left > last) return;
    screen.statusText.clear();
}

// The code a cell drawn in `code` from the ROM font in colour `colour` shows: none where the
// glyph is blank or drawn in index 0, a solid block for the bar form (set pixels in index 11,
// the others in index 2: the whole cell is inked).
uint8_t romCodeShown(uint8_t code, uint8_t colour) {
    if (colour >= 128) return ((colour & 15) ^ 2) != 0 ? cp437Code::fullBlock : noCharacter;
    if ((colour & 15) == 0) return noCharacter;
    return code == ' ' || code == 0xFF ? noCharacter : code;
}

}  // namespace

void clearWindow(ScreenContext& ctx, uint8_t colour, CellRect cells) {
    platform::scrollWindowUp(ctx.machine.video, colour, cells.top, cells.left, cells.bottom, cells.right);
    // A cell filled with any index but 0 is inked all over, as a solid block is.
    ctx.screen.cells.fill(cells.left, cells.top, cells.right, cells.bottom,
                          (colour & 15) != 0 && inGraphics(ctx) ? cp437Code::fullBlock : noCharacter);
    drawnOver(ctx, cells.left, cells.top, cells.right, cells.bottom);
}

void paintGlyphs(ScreenContext& ctx, uint8_t column, uint8_t row, const std::string& text) {
    size_t length = drawnLength(text);
    for (size_t i = 0; i < length; ++i) {
        auto glyph = static_cast<uint8_t>(text[i]);
        for (uint32_t line = 0; line < 16; ++line)
            platform::writeVideoByte(ctx.machine.video, row * 1280u + line * 80u + column + static_cast<uint32_t>(i),
                                     ctx.screen.fontCopy[glyph * 16u + line]);
    }
}

void drawText(ScreenContext& ctx, uint8_t column, uint8_t row, const std::string& text) {
    paintGlyphs(ctx, column, row, text);
    if (!inGraphics(ctx)) return;
    size_t length = drawnLength(text);
    for (size_t i = 0; i < length; ++i)
        ctx.screen.cells.put(column + static_cast<int>(i), row, ctx.screen.fontShows[static_cast<uint8_t>(text[i])]);
    if (length > 0) drawnOver(ctx, column, row, column + static_cast<int>(length) - 1, row);
}

void writeColourText(ScreenContext& ctx, uint8_t column, uint8_t row, uint8_t colour, const std::string& text) {
    auto length = static_cast<int>(drawnLength(text));
    if (length == 0) return;
    if (colour >= 128) clearWindow(ctx, 2, {column, row, static_cast<uint8_t>(column + length - 1), row});
    platform::writeString(ctx.machine.video, column, row, colour, reinterpret_cast<const uint8_t*>(text.data()),
                          length);
    // The video BIOS goes on at the start of the next row after the last column.
    for (int i = 0; i < length; ++i) {
        int at = column + i;
        auto code = static_cast<uint8_t>(text[static_cast<size_t>(i)]);
        ctx.screen.cells.put(at % 80, row + at / 80, inGraphics(ctx) ? romCodeShown(code, colour) : code);
    }
    drawnOver(ctx, column, row, column + length - 1, row);
}

std::string shownText(const ScreenContext& ctx, uint8_t column, uint8_t row, uint8_t count) {
    return ctx.screen.cells.text(column, row, count);
}

void showStatusText(ScreenContext& ctx, const std::string& text) {
    writeColourText(ctx, statusColumn, statusRow, barColour, text);
    ctx.screen.statusText = text.substr(0, drawnLength(text));
}

void drawFrame(ScreenContext& ctx, CellRect frame) {
    const auto [left, top, right, bottom] = frame;
    static const std::string horizontal = cp437("═"), vertical = cp437("║");
    for (int x = left; x <= right; ++x) {
        drawText(ctx, static_cast<uint8_t>(x), top, horizontal);
        drawText(ctx, static_cast<uint8_t>(x), bottom, horizontal);
    }
    for (int y = top; y <= bottom; ++y) {
        drawText(ctx, left, static_cast<uint8_t>(y), vertical);
        drawText(ctx, right, static_cast<uint8_t>(y), vertical);
    }
    drawText(ctx, left, top, cp437("╔"));
    drawText(ctx, right, top, cp437("╗"));
    drawText(ctx, left, bottom, cp437("╚"));
    drawText(ctx, right, bottom, cp437("╝"));
}

// The font copy starts as the ROM font: each glyph shows its own code, a blank one none.
void fontCopy(ScreenContext& ctx) {
    ScreenState& screen = ctx.screen;
    std::memcpy(screen.fontCopy.data(), platform::romFontAddress(), screen.fontCopy.size());
    for (int code = 0; code < 256; ++code) {
        const uint8_t* glyph = &screen.fontCopy[static_cast<size_t>(code) * 16];
        bool blank = std::all_of(glyph, glyph + 16, [](uint8_t line) { return line == 0; });
        screen.fontShows[static_cast<size_t>(code)] = blank ? noCharacter : static_cast<uint8_t>(code);
    }
}
