// The video machine: mode 12h as a 640 x 480 surface of palette indices, text mode 3 as 80 x 25
// character/attribute cells, the 16 palette registers and the border, and the video BIOS
// services the program uses (set mode, scroll-up fill, write string, read character, fonts).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;
constexpr int textColumns = 80;
constexpr int textRows = 25;
constexpr int cellRows = screenHeight / 16;  // rows of 8 x 16 cells in mode 12h
constexpr uint8_t graphicsMode = 0x12;
constexpr uint8_t colourTextMode = 0x03;

struct TextCell {
    uint8_t character = ' ';
    uint8_t attribute = 0x07;
};

// A cell whose pixels the blinking cursor has changed: dumps and the terminal show the cell as
// it was before the cursor was drawn.
struct CursorMark {
    bool shown = false;
    uint8_t column = 0, row = 0;
    std::array<uint8_t, 16 * 8> savedPixels{};
};

struct Video {
    uint8_t mode = colourTextMode;
    uint8_t page = 0;
    uint8_t cursorColumn = 0, cursorRow = 0;
    uint8_t textFontRows = 25;  // rows of the text screen: 25 with the 8 x 16 font, 50 with 8 x 8
    std::array<uint8_t, screenWidth * screenHeight> pixels{};  // mode 12h, palette indices
    std::array<TextCell, textColumns * textRows> text{};       // mode 3
    std::array<uint8_t, 16> palette{};                         // six-bit EGA codes
    uint8_t border = 0;                                        // six-bit EGA code
    CursorMark cursorMark;
    uint32_t frameNumber = 0;    // counts changes to pixels, cells, palette or mode
    uint32_t paletteNumber = 0;  // counts changes to the palette or the border
    // The frame number at which each row of cells (16 pixel lines, or a text row) last changed,
    // so that a front-end looks again only at the rows changed since the frame it showed.
    std::array<uint32_t, cellRows> rowChanged{};
};

// A front-end's note of the frame it last took from a video, to tell what changed since. A
// video it did not take from, or one started afresh (its frame number went back), is all new.
class FrameSeen {
public:
    bool follows(const Video& video) const { return &video == taken && video.frameNumber >= frame; }
    bool unchanged(const Video& video) const { return follows(video) && video.frameNumber == frame; }
    bool rowChanged(const Video& video, int row) const {
        return !follows(video) || video.rowChanged[static_cast<size_t>(row)] > frame;
    }
    void take(const Video& video) {
        taken = &video;
        frame = video.frameNumber;
    }
    void forget() { taken = nullptr; }

private:
    const Video* taken = nullptr;
    uint32_t frame = 0;
};

// The standard palette that a mode set loads.
extern const std::array<uint8_t, 16> defaultPalette;

void resetVideo(Video& video);
void markChanged(Video& video);                                 // the whole frame
void markRowsChanged(Video& video, int firstRow, int lastRow);  // rows of cells, clipped to the screen

// INT 10h services.
void setVideoMode(Video& video, uint8_t mode);                      // AH=00h
uint8_t currentVideoMode(const Video& video);                       // AH=0Fh
void selectDisplayPage(Video& video, uint8_t page);                 // AH=05h
void setCursorPosition(Video& video, uint8_t column, uint8_t row);  // AH=02h
void scrollWindowUp(Video& video, uint8_t colour, uint8_t top, uint8_t left, uint8_t bottom,
                    uint8_t right);  // AH=06h, AL=0
void writeString(Video& video, uint8_t column, uint8_t row, uint8_t colour, const uint8_t* characters,
                 int count);                                          // AH=13h, AL=1
const uint8_t* romFontAddress();                                      // AX=1130h, BH=6
uint8_t textRowsMinusOne(const Video& video);                         // AX=1130h, DL
void loadRomFont(Video& video, uint8_t subfunction);                  // AX=1112h / 1114h
void setPaletteRegister(Video& video, uint8_t index, uint8_t value);  // AX=1000h
void setBorderColour(Video& video, uint8_t value);                    // AX=1001h

// The A000h frame buffer in mode 12h with the register state the mode set leaves: a written
// byte sets 8 pixels to index 15 (bit 1) or 0 (bit 0), bit 7 the leftmost.
void writeVideoByte(Video& video, uint32_t offset, uint8_t value);

// The blinking cursor's bookkeeping (see CursorMark).
void markCursorCell(Video& video, uint8_t column, uint8_t row);
void clearCursorMark(Video& video);

// Six-bit EGA code -> 24-bit RGB: bits 0/1/2 blue/green/red at 2/3, bits 3/4/5 at 1/3.
uint32_t egaToRgb(uint8_t code);

}  // namespace platform
