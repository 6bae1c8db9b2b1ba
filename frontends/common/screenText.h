// What a person sees in each cell of the screen: the character (code page 437), its foreground
// and background palette indices. Shared by the headless dumps and the terminal front-end.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/video.h"
#include "screen/cp437.h"

struct SeenCell {
    uint8_t code = ' ';         // code page 437 character shown (blank when nothing matches)
    uint8_t foreground = 0;     // palette index of the glyph pixels
    uint8_t background = 0;     // palette index of the other pixels
    bool bannerLetter = false;  // upper-left cell of a large letter
};

struct SeenScreen {
    int columns = 80, rows = 30;
    std::vector<SeenCell> cells;
    const SeenCell& at(int column, int row) const { return cells[static_cast<size_t>(row * columns + column)]; }
};

// The cells as a person sees them, without the blinking cursor.
SeenScreen seeScreen(const platform::Video& video);

// The same for frame after frame: it keeps the last frame and looks again only at the cells
// whose pixels changed in the rows the video marks as changed, so a frame that changed little
// is decoded in little time.
class ScreenDecoder {
public:
    // A cell's own look: its colours and the code of its glyph (-1 when it is none).
    struct CellDecode {
        uint8_t foreground = 0, background = 0;
        int16_t code = -1;
    };

    ScreenDecoder();
    ~ScreenDecoder();
    SeenScreen see(const platform::Video& video);

private:
    using Pixels = std::array<uint8_t, 640 * 480>;
    std::unique_ptr<Pixels> pixels;   // the frame without the cursor as last seen
    std::vector<CellDecode> decoded;  // the look of every cell of `pixels`
    static constexpr int16_t unknownBanner = -2;
    std::vector<int16_t> banners;  // the large letter whose block starts at each cell, -1 for none
    platform::FrameSeen lastSeen;  // the frame behind `pixels`
};

// The dumps: one line per row, UTF-8 characters / two hex digits (foreground, background) per cell.
std::string screenTextUtf8(const SeenScreen& seen);
std::string screenRowUtf8(const SeenScreen& seen, int row);  // one of its lines, without the newline
std::string screenColours(const SeenScreen& seen);

// Code page 437 code -> UTF-8 of the character shown (code 0 as a blank).
std::string cp437ToUtf8(uint8_t code);
