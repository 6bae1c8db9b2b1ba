// Decoding the cells of the frame into the characters a person sees there.
#include "frontends/common/screenText.h"

#include <array>
#include <cstring>
#include <unordered_map>

#include "platform/romFont.h"
#include "platform/video.h"

namespace {

using Pixels = std::array<uint8_t, platform::screenWidth * platform::screenHeight>;

uint8_t pixelAt(const Pixels& pixels, int x, int y) {
    return pixels[static_cast<size_t>(y * platform::screenWidth + x)];
}

// The glyph of every code, keyed by its 16 bytes, first code winning.
const std::unordered_map<std::string, uint8_t>& glyphIndex() {
    static const std::unordered_map<std::string, uint8_t> index = [] {
        std::unordered_map<std::string, uint8_t> map;
        for (int code = 255; code >= 0; --code)
            map[std::string(reinterpret_cast<const char*>(&platform::romFont8x16[code * 16]), 16)] =
                static_cast<uint8_t>(code);
        return map;
    }();
    return index;
}

int glyphCode(const std::array<uint8_t, 16>& glyph) {
    auto found = glyphIndex().find(std::string(reinterpret_cast<const char*>(glyph.data()), 16));
    return found == glyphIndex().end() ? -1 : found->second;
}

bool isBlank(int code) { return code == 0 || code == ' ' || code == 0xFF; }

struct CellLook {
    uint8_t foreground, background;
    std::array<uint8_t, 16> glyph;  // pixels that differ from the background
};

// The background is index 0 wherever the cell has any pixel of it (drawText and the BIOS both
// leave index 0 around glyphs), else the cell's most frequent index, such as a bar's colour.
CellLook lookAt(const Pixels& pixels, int column, int row) {
    std::array<int, 16> counts{};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) ++counts[pixelAt(pixels, column * 8 + x, row * 16 + y) & 15];
    uint8_t background = 0;
    if (counts[0] == 0)
        for (uint8_t i = 1; i < 16; ++i)
            if (counts[i] > counts[background]) background = i;
    uint8_t foreground = background;
    for (uint8_t i = 0; i < 16; ++i)
        if (i != background && (foreground == background || counts[i] > counts[foreground]) && counts[i] > 0)
            foreground = i;
    CellLook look{foreground, background, {}};
    for (int y = 0; y < 16; ++y) {
        uint8_t bits = 0;
        for (int x = 0; x < 8; ++x)
            if ((pixelAt(pixels, column * 8 + x, row * 16 + y) & 15) != background)
                bits |= static_cast<uint8_t>(0x80 >> x);
        look.glyph[static_cast<size_t>(y)] = bits;
    }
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
    int code = glyphCode(glyph);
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

}  // namespace

SeenScreen seeScreen(const platform::Video& video) {
    if (video.mode != platform::graphicsMode) return seeTextMode(video);
    Pixels pixels = video.pixels;
    if (video.cursorMark.shown) {
        const platform::CursorMark& mark = video.cursorMark;
        for (int line = 0; line < 16; ++line)
            std::memcpy(&pixels[static_cast<size_t>((mark.row * 16 + line) * platform::screenWidth + mark.column * 8)],
                        &mark.savedPixels[static_cast<size_t>(line * 8)], 8);
    }
    SeenScreen seen;
    seen.cells.resize(static_cast<size_t>(seen.columns * seen.rows));
    std::vector<bool> taken(seen.cells.size(), false);
    for (int row = 0; row < seen.rows; ++row) {
        for (int column = 0; column < seen.columns; ++column) {
            size_t index = static_cast<size_t>(row * seen.columns + column);
            CellLook look = lookAt(pixels, column, row);
            SeenCell& cell = seen.cells[index];
            cell.foreground = look.foreground;
            cell.background = look.background;
            if (taken[index]) continue;
            int code = glyphCode(look.glyph);
            if (code >= 0) {
                cell.code = isBlank(code) ? uint8_t(' ') : static_cast<uint8_t>(code);
                continue;
            }
            cell.code = ' ';
            // A cell that is no glyph may be one quarter of a large letter; its block starts at
            // this cell or one to the left or above.
            static constexpr std::array<std::array<int, 2>, 4> anchors{{{0, 0}, {-1, 0}, {0, -1}, {-1, -1}}};
            for (const auto& anchor : anchors) {
                int c = column + anchor[0], r = row + anchor[1];
                int letter = bannerCode(pixels, c, r, seen.rows);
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

std::string cp437ToUtf8(uint8_t code) {
    uint32_t point = code == 0 ? ' ' : platform::cp437Unicode[code];
    std::string out;
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
    return out;
}

std::string screenTextUtf8(const SeenScreen& seen) {
    std::string out;
    for (int row = 0; row < seen.rows; ++row) {
        for (int column = 0; column < seen.columns; ++column) out += cp437ToUtf8(seen.at(column, row).code);
        out += '\n';
    }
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
