// The text screen: 80 x 30 cells of 8 x 16 pixels on the 640 x 480 graphics screen. Drawing,
// filled areas and frames; every drawing also notes what its cells show (ScreenState::cells).
// Texts are code page 437 bytes.
#pragma once
#include <cstdint>
#include <string>

#include "screen/screenState.h"

constexpr uint8_t barColour = 153;  // the bar form: text in index 11 on a bar of index 2

// A rectangle of cells, its corners included.
struct CellRect {
    uint8_t left, top, right, bottom;
};

void clearWindow(ScreenContext& ctx, uint8_t colour, CellRect cells);
void drawText(ScreenContext& ctx, uint8_t column, uint8_t row, const std::string& text);
void writeColourText(ScreenContext& ctx, uint8_t column, uint8_t row, uint8_t colour, const std::string& text);
// The characters that cells column + 1 .. column + count show; a blank for a cell that shows none.
std::string shownText(const ScreenContext& ctx, uint8_t column, uint8_t row, uint8_t count);
void drawFrame(ScreenContext& ctx, CellRect frame);
void fontCopy(ScreenContext& ctx);

// The glyphs of `text` from the font copy into the cells, leaving what the cells are noted to
// show alone: for the blinking cursor, which hides a cell's character only for a moment.
void paintGlyphs(ScreenContext& ctx, uint8_t column, uint8_t row, const std::string& text);

constexpr uint8_t statusRow = 28;

// The status message on row 28 from column 25: drawn in the bar form and noted as shown until
// anything is drawn over it.
void showStatusText(ScreenContext& ctx, const std::string& text);
