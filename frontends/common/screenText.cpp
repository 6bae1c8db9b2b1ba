// Decoding the cells of the frame into the characters a person sees there.
#include "frontends/common/screenText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "platform/frameReading.h"
#include "platform/romFont.h"
#include "platform/video.h"

namespace {

using Pixels = std::array<uint8_t, platform::screenWidth * platform::screenHeight>;

uint8_t pixelAt(const Pixels& pixels, int x, int y) {
    return pixels[static_cast<size_t>(y * platform::screenWidth + x)];
}

bool isBlank(int code) {
    return code == 0 || code == ' ' || code == 0xFF;
}

using CellDecode = ScreenDecoder::CellDecode;

struct CellLook {
    uint8_t foreground, background;
    std::array<uint8_t, 16> glyph;  // pixels that differ from the background
};

// Eight pixels of a cell line as the bytes of one word, the leftmost pixel lowest.
constexpr uint64_t lowBits = 0x0101010101010101ull, highBits = 0x8080808080808080ull;

// The high bit of each byte of `word` that is not 0.
uint64_t nonzeroBytes(uint64_t word) {
    return (((word & ~highBits) + ~highBits) | word) & highBits;
}

// The eight byte flags of nonzeroBytes as a glyph line, the leftmost pixel in bit 7.
uint8_t lineBits(uint64_t flags) {
    return static_cast<uint8_t>(((flags >> 7) * 0x8040201008040201ull) >> 56);
}

// The background is index 0 wherever the cell has any pixel of it (drawText and the BIOS both
// leave index 0 around glyphs), else the cell's most frequent index, such as a bar's colour.
// The foreground is the most frequent other index (the lowest of equals).
CellLook lookAt(const Pixels& pixels, int column, int row) {
    std::array<uint64_t, 16> lines{};
    for (size_t y = 0; y < 16; ++y) {
        std::memcpy(
            &lines[y],
            &pixels[(static_cast<size_t>(row) * 16 + y) * platform::screenWidth + static_cast<size_t>(column) * 8], 8);
        lines[y] &= 0x0F0F0F0F0F0F0F0Full;
    }
    // Most cells hold index 0 and one other: their look follows from whole lines at a time.
    uint64_t ink = 0;
    bool hasZero = false;
    for (uint64_t line : lines) {
        hasZero = hasZero || nonzeroBytes(line) != highBits;
        if (ink == 0 && line != 0) ink = line;
    }
    if (hasZero) {
        uint8_t foreground = 0;
        while (ink != 0 && (ink & 0xFF) == 0) ink >>= 8;
        foreground = static_cast<uint8_t>(ink & 0xFF);
        uint64_t inkWord = foreground * lowBits;
        bool twoIndices = true;
        CellLook look{foreground, 0, {}};
        for (size_t y = 0; y < 16 && twoIndices; ++y) {
            uint64_t set = nonzeroBytes(lines[y]);
            twoIndices = (set & nonzeroBytes(lines[y] ^ inkWord)) == 0;
            look.glyph[y] = lineBits(set);
        }
        if (twoIndices) return look;
    }
    std::array<int, 16> counts{};
    for (uint64_t line : lines)
        for (int x = 0; x < 8; ++x) ++counts[(line >> (8 * x)) & 15];
    uint8_t background = 0;
    if (counts[0] == 0)
        for (uint8_t i = 1; i < 16; ++i)
            if (counts[i] > counts[background]) background = i;
    uint8_t foreground = background;
    for (uint8_t i = 0; i < 16; ++i)
        if (i != background && (foreground == background || counts[i] > counts[foreground]) && counts[i] > 0)
            foreground = i;
    CellLook look{foreground, background, {}};
    for (size_t y = 0; y < 16; ++y) look.glyph[y] = lineBits(nonzeroBytes(lines[y] ^ (background * lowBits)));
    return look;
}

// A large letter whose upper-left cell is (column, row): every 2 x 2 group of pixels of the
// block must be alike, and the block shrunk by two must be a printable character.
int bannerCode(const Pixels& pixels, int column, int row, int rows) {
    if (column < 0 || row < 0 || column + 1 >= 80 || row + 1 >= rows) return -1;
    std::array<uint8_t, 16> glyph{};
    int x0 = column * 8, y0 = row * 16;
    for (int y = 0; y < 16; ++y) {
        uint8_t bits = 0;
        for (int x = 0; x < 8; ++x) {
            bool set = pixelAt(pixels, x0 + 2 * x, y0 + 2 * y) != 0;
            if ((pixelAt(pixels, x0 + 2 * x + 1, y0 + 2 * y) != 0) != set ||
                (pixelAt(pixels, x0 + 2 * x, y0 + 2 * y + 1) != 0) != set ||
                (pixelAt(pixels, x0 + 2 * x + 1, y0 + 2 * y + 1) != 0) != set)
                return -1;
            if (set) bits |= static_cast<uint8_t>(0x80 >> x);
        }
        glyph[static_cast<size_t>(y)] = bits;
    }
    int code = platform::romGlyphCode(glyph);
    return code > ' ' && code < 0x7F ? code : -1;
}

SeenScreen seeTextMode(const platform::Video& video) {
    SeenScreen seen;
    seen.rows = platform::textRows;
    seen.cells.resize(static_cast<size_t>(seen.columns * seen.rows));
    for (size_t i = 0; i < seen.cells.size(); ++i) {
        const platform::TextCell& cell = video.text[i];
        seen.cells[i] = {isBlank(cell.character) ? uint8_t(' ') : cell.character,
                         static_cast<uint8_t>(cell.attribute & 15), static_cast<uint8_t>(cell.attribute >> 4), false};
    }
    return seen;
}

// The large letters among the decoded cells: a cell that is no glyph may be one quarter of a
// large letter, whose block starts at this cell or one to the left or above. `bannerAt` gives the
// letter whose block starts at a cell (bannerCode).
template <typename BannerAt>
SeenScreen assemble(const std::vector<CellDecode>& decoded, const BannerAt& bannerAt) {
    SeenScreen seen;
    seen.cells.resize(static_cast<size_t>(seen.columns * seen.rows));
    std::vector<bool> taken(seen.cells.size(), false);
    for (int row = 0; row < seen.rows; ++row) {
        for (int column = 0; column < seen.columns; ++column) {
            size_t index = static_cast<size_t>(row * seen.columns + column);
            const CellDecode& look = decoded[index];
            SeenCell& cell = seen.cells[index];
            cell.foreground = look.foreground;
            cell.background = look.background;
            if (taken[index]) continue;
            if (look.code >= 0) {
                cell.code = isBlank(look.code) ? uint8_t(' ') : static_cast<uint8_t>(look.code);
                continue;
            }
            cell.code = ' ';
            static constexpr std::array<std::array<int, 2>, 4> anchors{{{0, 0}, {-1, 0}, {0, -1}, {-1, -1}}};
            for (const auto& anchor : anchors) {
                int c = column + anchor[0], r = row + anchor[1];
                int letter = bannerAt(c, r, seen.rows);
                if (letter < 0) continue;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        size_t part = static_cast<size_t>((r + dy) * seen.columns + c + dx);
                        taken[part] = true;
                        seen.cells[part].code = ' ';
                    }
                SeenCell& corner = seen.cells[static_cast<size_t>(r * seen.columns + c)];
                corner.code = static_cast<uint8_t>(letter);
                corner.bannerLetter = true;
                break;
            }
        }
    }
    return seen;
}

}  // namespace

ScreenDecoder::ScreenDecoder() : pixels(std::make_unique<Pixels>()) {}

ScreenDecoder::~ScreenDecoder() = default;

SeenScreen ScreenDecoder::see(const platform::Video& video) {
    if (video.mode != platform::graphicsMode) {
        lastSeen.forget();
        return seeTextMode(video);
    }
    constexpr int columns = platform::textColumns, rows = platform::cellRows;
    bool whole = !lastSeen.follows(video);
    if (whole) {
        decoded.assign(static_cast<size_t>(columns * rows), CellDecode{});
        banners.assign(decoded.size(), unknownBanner);
    }
    // A cell's glyph and colours follow from its own pixels alone: only the cells that changed in
    // the rows that changed are looked at, in the frame without the cursor.
    const platform::CursorMark& mark = video.cursorMark;
    for (int row = 0; row < rows; ++row) {
        if (!lastSeen.rowChanged(video, row)) continue;
        for (int column = 0; column < columns; ++column) {
            bool cursorCell = mark.shown && mark.row == row && mark.column == column;
            bool changed = whole;
            for (int line = 0; line < 16; ++line) {
                size_t at = static_cast<size_t>((row * 16 + line) * platform::screenWidth + column * 8);
                const uint8_t* now = cursorCell ? &mark.savedPixels[static_cast<size_t>(line * 8)] : &video.pixels[at];
                if (std::memcmp(&(*pixels)[at], now, 8) == 0) continue;
                std::memcpy(&(*pixels)[at], now, 8);
                changed = true;
            }
            if (!changed) continue;
            CellLook look = lookAt(*pixels, column, row);
            size_t index = static_cast<size_t>(row * columns + column);
            decoded[index] = {look.foreground, look.background,
                              static_cast<int16_t>(platform::romGlyphCode(look.glyph))};
            // The blocks of large letters that take in this cell.
            for (int r = std::max(0, row - 1); r <= row; ++r)
                for (int c = std::max(0, column - 1); c <= column; ++c)
                    banners[static_cast<size_t>(r * columns + c)] = unknownBanner;
        }
    }
    lastSeen.take(video);
    auto bannerAt = [this](int column, int row, int shownRows) {
        if (column < 0 || row < 0) return -1;
        int16_t& letter = banners[static_cast<size_t>(row * columns + column)];
        if (letter == unknownBanner) letter = static_cast<int16_t>(bannerCode(*pixels, column, row, shownRows));
        return static_cast<int>(letter);
    };
    return assemble(decoded, bannerAt);
}

SeenScreen seeScreen(const platform::Video& video) {
    return ScreenDecoder().see(video);
}

std::string cp437ToUtf8(uint8_t code) {
    std::string out;
    appendUtf8(out, code == 0 ? ' ' : platform::cp437Unicode[code]);
    return out;
}

std::string screenRowUtf8(const SeenScreen& seen, int row) {
    std::string out;
    for (int column = 0; column < seen.columns; ++column) out += cp437ToUtf8(seen.at(column, row).code);
    return out;
}

std::string screenTextUtf8(const SeenScreen& seen) {
    std::string out;
    for (int row = 0; row < seen.rows; ++row) out += screenRowUtf8(seen, row) + '\n';
    return out;
}

std::string screenColours(const SeenScreen& seen) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (int row = 0; row < seen.rows; ++row) {
        for (int column = 0; column < seen.columns; ++column) {
            out += hex[seen.at(column, row).foreground & 15];
            out += hex[seen.at(column, row).background & 15];
        }
        out += '\n';
    }
    return out;
}
