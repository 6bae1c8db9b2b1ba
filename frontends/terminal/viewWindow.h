// The part of the picture a terminal shows and where (viewport.h decides it, the painter paints
// it), and the marks drawn over it.
#pragma once
#include <string>

// Cells firstRow.. and firstColumn.. of the picture, rows x columns of them, with the first at
// terminal row `top`, column `left` (from 0).
struct ViewWindow {
    int firstRow = 0, firstColumn = 0;
    int rows = 0, columns = 0;
    int top = 0, left = 0;
    bool operator==(const ViewWindow&) const = default;
};

// A mark drawn over the view in the terminal's own colours reversed: its cells' characters.
struct ViewMark {
    int row = 0, column = 0;  // on the terminal
    std::u32string text;
    bool operator==(const ViewMark&) const = default;
};
