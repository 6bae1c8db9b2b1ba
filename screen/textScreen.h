// The text screen: 80 x 30 cells of 8 x 16 pixels on the 640 x 480 graphics screen. Drawing,
// filled areas, frames, and reading text back from the pixels. Texts are code page 437 bytes.
#pragma once
#include <cstdint>
#include <string>

constexpr uint8_t barColour = 153;  // the bar form: text in index 11 on a bar of index 2

// A rectangle of cells, its corners included.
struct CellRect {
    uint8_t left, top, right, bottom;
};

void clearWindow(uint8_t colour, CellRect cells);
void drawText(uint8_t column, uint8_t row, const std::string& text);
void writeColourText(uint8_t column, uint8_t row, uint8_t colour, const std::string& text);
// The characters of cells column + 1 .. column + count as read back; blanks for anything unreadable.
std::string readScreenText(uint8_t column, uint8_t row, uint8_t count);
void drawFrame(CellRect frame);
void fontCopy();
