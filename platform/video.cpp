// The video machine: mode 12h pixels, text-mode cells, palette, and the video BIOS services.
#include "platform/video.h"

#include <algorithm>
#include <cstring>

#include "platform/frameReading.h"
#include "platform/romFont.h"

namespace platform {

// Carries out the video BIOS services on the arrays of a Video and records what changed. In mode
// 12h text becomes pixels from the ROM font and is read back by matching pixels to glyphs; in
// other modes it stays as cells. Changes to what is shown go through markChanged or
// markRowsChanged, which raise frameNumber and stamp the rows, and FrameSeen compares those stamps
// to find what to show again.
const std::array<uint8_t, 16> defaultPalette{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                             0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

namespace {

int screenRows(const Video& video) {
    return video.mode == graphicsMode ? screenHeight / 16 : textRows;
}

uint8_t* cellPixel(Video& video, int column, int row, int line) {
    return &video.pixels[static_cast<size_t>((row * 16 + line) * screenWidth + column * 8)];
}

// The eight pixels of a byte of glyph or frame buffer bits, leftmost (bit 7) first in memory: 1
// for a set bit, 0 for a clear one.
const std::array<uint64_t, 256> setPixels = [] {
    std::array<uint64_t, 256> words{};
    for (int bits = 0; bits < 256; ++bits) {
        std::array<uint8_t, 8> pixels{};
        for (int bit = 0; bit < 8; ++bit) pixels[static_cast<size_t>(bit)] = (bits & (0x80 >> bit)) ? 1 : 0;
        std::memcpy(&words[static_cast<size_t>(bits)], pixels.data(), 8);
    }
    return words;
}();

// Eight pixels replaced by `wanted`; tells whether they differed.
bool putPixels(uint8_t* pixels, uint64_t wanted) {
    uint64_t now = 0;
    std::memcpy(&now, pixels, 8);
    if (now == wanted) return false;
    std::memcpy(pixels, &wanted, 8);
    return true;
}

// One glyph of the ROM font into a cell. `exclusiveOr`: glyph pixels are combined with the
// colour, the others kept (the bar form); otherwise glyph pixels take the colour, others 0.
// Tells whether any pixel changed.
bool drawRomGlyph(Video& video, int column, int row, uint8_t code, uint8_t colour, bool exclusiveOr) {
    if (column < 0 || column >= textColumns || row < 0 || row >= screenRows(video)) return false;
    const uint8_t* glyph = &romFont8x16[code * 16];
    bool changed = false;
    for (int line = 0; line < 16; ++line) {
        uint8_t* pixels = cellPixel(video, column, row, line);
        // Each byte of the word is 0 or 1, so the product puts the colour into the set bytes with
        // no carry between them: 0x81 in colour 15 gives 15, six zeros, 15.
        uint64_t inked = setPixels[glyph[line]] * colour;
        if (exclusiveOr) {
            uint64_t now = 0;
            std::memcpy(&now, pixels, 8);
            inked ^= now;
        }
        // putPixels stands before the || so that it still runs once changed is true; the other way
        // round, drawing would stop after the first changed line.
        changed = putPixels(pixels, inked) || changed;
    }
    return changed;
}

}  // namespace

void markChanged(Video& video) {
    // The number rises before the stamping, since FrameSeen looks for stamps greater than the
    // frame it took.
    ++video.frameNumber;
    video.rowChanged.fill(video.frameNumber);
}

void markRowsChanged(Video& video, int firstRow, int lastRow) {
    ++video.frameNumber;
    for (int row = std::max(firstRow, 0); row <= std::min(lastRow, cellRows - 1); ++row)
        video.rowChanged[static_cast<size_t>(row)] = video.frameNumber;
}

void resetVideo(Video& video) {
    // This also sets frameNumber back to 0, and markChanged then makes it 1; FrameSeen treats a
    // number below its own as a fresh video.
    video = Video();
    video.palette = defaultPalette;
    markChanged(video);
}

void setVideoMode(Video& video, uint8_t mode) {
    video.mode = mode;
    video.page = 0;
    video.cursorColumn = video.cursorRow = 0;
    video.pixels.fill(0);
    video.text.fill(TextCell{});
    video.palette = defaultPalette;
    video.border = 0;
    video.cursorMark.shown = false;
    if (mode != graphicsMode) video.textFontRows = 25;
    ++video.paletteNumber;
    markChanged(video);
}

uint8_t currentVideoMode(const Video& video) {
    return video.mode;
}

void selectDisplayPage(Video& video, uint8_t page) {
    video.page = page;
}

void setCursorPosition(Video& video, uint8_t column, uint8_t row) {
    video.cursorColumn = column;
    video.cursorRow = row;
}

void scrollWindowUp(Video& video, uint8_t colour, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right) {
    int lastRow = std::min<int>(bottom, screenRows(video) - 1);
    int lastColumn = std::min<int>(right, textColumns - 1);
    if (top > lastRow || left > lastColumn) return;
    if (video.mode == graphicsMode) {
        // Here only the low four bits count, as a palette index; in text mode the whole byte
        // becomes the attribute.
        uint8_t index = colour & 15;
        for (int y = top * 16; y < (lastRow + 1) * 16; ++y)
            std::fill_n(&video.pixels[static_cast<size_t>(y * screenWidth + left * 8)], (lastColumn - left + 1) * 8,
                        index);
    } else {
        for (int row = top; row <= lastRow; ++row)
            for (int column = left; column <= lastColumn; ++column)
                video.text[static_cast<size_t>(row * textColumns + column)] = {' ', colour};
    }
    markRowsChanged(video, top, lastRow);
}

// Text written again as it stands (the clock within its second) leaves the frame unchanged, so
// that the host is not asked to show it again.
void writeString(Video& video, uint8_t column, uint8_t row, uint8_t colour, const uint8_t* characters, int count) {
    int x = column, y = row;
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        if (video.mode == graphicsMode) {
            // Bit 7 of the colour chooses the exclusive-or form: 0x8F flips the glyph's pixels
            // with 15, so writing the same text twice restores what was there.
            changed = drawRomGlyph(video, x, y, characters[i], colour & 15, colour >= 128) || changed;
        } else if (x < textColumns && y < textRows) {
            TextCell& cell = video.text[static_cast<size_t>(y * textColumns + x)];
            changed = changed || cell.character != characters[i] || cell.attribute != colour;
            cell = {characters[i], colour};
        }
        // Nothing scrolls at the bottom: characters below the screen are dropped while the cursor
        // still advances. 80 characters from column 0 of row 5 leave it at column 0 of row 6, and
        // rows 5 and 6 are both marked.
        if (++x >= textColumns) {
            x = 0;
            ++y;
        }
    }
    video.cursorColumn = static_cast<uint8_t>(x);
    video.cursorRow = static_cast<uint8_t>(y);
    if (changed) markRowsChanged(video, row, y);
}

uint8_t readCharacterAtCursor(const Video& video) {
    int column = video.cursorColumn, row = video.cursorRow;
    if (video.mode != graphicsMode) {
        if (column >= textColumns || row >= textRows) return 0;
        return video.text[static_cast<size_t>(row * textColumns + column)].character;
    }
    if (column >= textColumns || row >= screenRows(video)) return 0;
    std::array<uint8_t, 16> cell{};
    // Any index but 0 counts as ink, so the colour does not matter; pixels that match no ROM glyph
    // read as 0.
    for (int line = 0; line < 16; ++line) {
        const uint8_t* pixel = &video.pixels[static_cast<size_t>((row * 16 + line) * screenWidth + column * 8)];
        uint8_t bits = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (pixel[bit] != 0) bits |= static_cast<uint8_t>(0x80 >> bit);
        cell[static_cast<size_t>(line)] = bits;
    }
    int code = romGlyphCode(cell);
    return code < 0 ? 0 : static_cast<uint8_t>(code);
}

const uint8_t* romFontAddress() {
    return romFont8x16;
}

uint8_t textRowsMinusOne(const Video& video) {
    return static_cast<uint8_t>((video.mode == graphicsMode ? 30 : video.textFontRows) - 1);
}

void loadRomFont(Video& video, uint8_t subfunction) {
    // Subfunction 12h gives 50 rows and any other value 25; only the reported count changes, the
    // cells stay 80 x 25.
    video.textFontRows = subfunction == 0x12 ? 50 : 25;
    markChanged(video);
}

void setPaletteRegister(Video& video, uint8_t index, uint8_t value) {
    // The pixels hold palette indices, so one register can recolour any part of the screen and the
    // whole frame is marked.
    video.palette[index & 15] = value & 0x3F;
    ++video.paletteNumber;
    markChanged(video);
}

void setBorderColour(Video& video, uint8_t value) {
    video.border = value & 0x3F;
    ++video.paletteNumber;
    markChanged(video);
}

void writeVideoByte(Video& video, uint32_t offset, uint8_t value) {
    if (video.mode != graphicsMode || offset >= screenWidth * screenHeight / 8) return;
    // A row of cells takes 80 x 16 = 1280 bytes, so offset 2000 lies in row 1.
    auto row = static_cast<int>(offset / (textColumns * 16));
    if (putPixels(&video.pixels[offset * 8], setPixels[value] * 15)) markRowsChanged(video, row, row);
}

void markCursorCell(Video& video, uint8_t column, uint8_t row) {
    if (column >= textColumns || row >= screenRows(video) || video.mode != graphicsMode) return;
    CursorMark& mark = video.cursorMark;
    mark.column = column;
    mark.row = row;
    // The cell is copied as it stands, so this must come before the cursor is drawn into it.
    for (int line = 0; line < 16; ++line)
        std::memcpy(&mark.savedPixels[static_cast<size_t>(line * 8)], cellPixel(video, column, row, line), 8);
    mark.shown = true;
    markRowsChanged(video, row, row);
}

void clearCursorMark(Video& video) {
    if (!video.cursorMark.shown) return;
    // The pixels are not put back here; the row is marked because savedPixels no longer stands in
    // for the cell.
    video.cursorMark.shown = false;
    markRowsChanged(video, video.cursorMark.row, video.cursorMark.row);
}

uint32_t egaToRgb(uint8_t code) {
    // 0x14 has bits 2 and 4 set: red 0xAA, green 0x55, blue 0, which gives 0xAA5500.
    auto level = [code](int strongBit, int weakBit) {
        return ((code >> strongBit) & 1) * 0xAA + ((code >> weakBit) & 1) * 0x55;
    };
    uint32_t red = level(2, 5), green = level(1, 4), blue = level(0, 3);
    return (red << 16) | (green << 8) | blue;
}

}  // namespace platform
