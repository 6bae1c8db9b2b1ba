// The engineering value formatter: every value on screen is a 9-character text (10 with
// entry.widthExtra = 1) of four significant digits, a prefix letter and a unit.
#pragma once
#include <cstdint>
#include <string>

// "a" 1e-18 .. "T" 1e12, then "d" (before "B") and ":" (before "1"); code page 437.
extern const char prefixLetters[13];

std::string formatValue(double value, uint8_t unitChar);
