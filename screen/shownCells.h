// What each cell of the text screen shows, kept as the screen draws it: the code page 437 code
// that a reader of the cell takes it for. The program reads its own screen from here, never
// from the pixels.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// A cell that shows no character: blank, or a picture that is none (a banner letter's piece).
constexpr uint8_t noCharacter = 0;

class ShownCells {
public:
    static constexpr int columns = 80, rows = 30;

    uint8_t at(int column, int row) const {
        return inside(column, row) ? codes[static_cast<size_t>(row * columns + column)] : noCharacter;
    }
    void put(int column, int row, uint8_t code) {
        if (inside(column, row)) codes[static_cast<size_t>(row * columns + column)] = code;
    }
    void fill(int left, int top, int right, int bottom, uint8_t code);
    void clear() { codes.fill(noCharacter); }

    // Cells column + 1 .. column + count as text, with a blank for every cell that shows no
    // character, a control picture or a solid block (a cursor, a bar with nothing on it).
    std::string text(int column, int row, int count) const;

private:
    static bool inside(int column, int row) { return column >= 0 && column < columns && row >= 0 && row < rows; }
    std::array<uint8_t, columns * rows> codes{};
};
