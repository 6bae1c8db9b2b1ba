// The frame as terminal output: each cell as the character a person sees there, in the colours
// of the palette; only the cells that changed since the last frame, every cell after a palette
// change or a move of the view. Large letters show bold, the blinking cursor as an underlined or
// reversed cell.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frontends/common/screenText.h"
#include "frontends/terminal/colourDepth.h"
#include "frontends/terminal/ruleFrames.h"
#include "frontends/terminal/viewWindow.h"

// What the terminal can show: every character as UTF-8, or ASCII only (asciiFallback.h).
enum class CharacterSet : uint8_t { unicode, ascii };

// The character set of the locale in effect: the first of LC_ALL, LC_CTYPE and LANG that is set
// and not empty (nulls when unset) names it; only a UTF-8 locale gets UTF-8, so no locale at all
// (the C locale) gets ASCII.
CharacterSet characterSetFor(const char* lcAll, const char* lcCtype, const char* lang);

// The nearest colour of the 256-colour palette (its 6 x 6 x 6 cube and grey ramp) to 0xRRGGBB.
int nearestOf256(uint32_t rgb);

// The nearest of the 16 VGA text colours (0 black, 1 blue … 6 brown, 7 light grey, 8 dark grey …
// 15 white) to 0xRRGGBB. Between two as near, text takes the later of that order, which leans to
// the bright colours, and a background the earlier, which leans to the dark: text stays readable.
int nearestOf16(uint32_t rgb, bool foreground);

class CellPainter {
public:
    explicit CellPainter(ColourDepth depth, CharacterSet characters = CharacterSet::unicode);
    ~CellPainter();

    // What brings the terminal from the last frame painted to this one; empty when no cell changed.
    std::string paint(const platform::Video& video);
    // The same for the part of the picture `window` shows, where it shows it, with `marks` over it
    // (viewport.h); a view moved or marked otherwise is painted whole.
    std::string paint(const platform::Video& video, const ViewWindow& window, const std::vector<ViewMark>& marks);

    // The terminal was cleared: the next paint sends every cell.
    void repaintAll();

    static constexpr int columns = 80, rows = 30;

private:
    struct Cell {
        uint32_t codePoint = 0;
        uint32_t foreground = 0, background = 0;  // 0xRRGGBB
        uint8_t style = 0;                        // bold, underline, reverse
        bool operator==(const Cell&) const = default;
    };
    std::vector<Cell> cellsOf(const platform::Video& video);
    std::vector<Cell> viewOf(const std::vector<Cell>& picture, const ViewWindow& window,
                             const std::vector<ViewMark>& marks) const;
    std::string pen(const Cell& cell) const;
    bool sameAsPainted(const platform::Video& video) const;

    ColourDepth depth;
    CharacterSet characters;
    ScreenDecoder decoder;
    RuleFrameFinder ruleFrames;
    std::vector<Cell> shown;  // the cells of the view last painted, row by row
    ViewWindow shownWindow;
    std::vector<ViewMark> shownMarks;
    bool shownValid = false;
    uint32_t paletteNumber = 0;
    platform::FrameSeen painted;  // the frame behind `shown`
};
