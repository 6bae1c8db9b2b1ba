// The cells the screen shows, as codes.
#include "screen/shownCells.h"

#include <algorithm>

#include "screen/cp437.h"

void ShownCells::fill(int left, int top, int right, int bottom, uint8_t code) {
    // Corners are inclusive and clipped to the screen; reversed ones fill nothing.
    for (int row = std::max(top, 0); row <= std::min(bottom, rows - 1); ++row)
        for (int column = std::max(left, 0); column <= std::min(right, columns - 1); ++column)
            codes[static_cast<size_t>(row * columns + column)] = code;
}

std::string ShownCells::text(int column, int row, int count) const {
    std::string shown(static_cast<size_t>(std::max(count, 0)), ' ');
    // Cell column + i lands at index i - 1. Cells off the screen read as noCharacter and stay
    // blank: column 78 with count 3 gives cell 79 and two blanks.
    for (int i = 1; i <= count; ++i) {
        uint8_t code = at(column + i, row);
        if (code > ' ' && code != cp437Code::fullBlock) shown[static_cast<size_t>(i - 1)] = static_cast<char>(code);
    }
    return shown;
}
