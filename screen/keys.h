// Keyboard, cursor and clock: taking and translating keys, the blinking cursor, the clock on
// the bottom row, and the small number-to-text routine they share.
#pragma once
#include <cstdint>
#include <string>

#include "screen/screenState.h"

// Scan codes of the extended keys the screens recognise.
namespace scan {
constexpr uint8_t f1 = 0x3B, f2 = 0x3C, f4 = 0x3E, f5 = 0x3F, f6 = 0x40, f7 = 0x41, f8 = 0x42, f9 = 0x43, f10 = 0x44,
                  f12 = 0x86;
constexpr uint8_t home = 0x47, up = 0x48, pageUp = 0x49, left = 0x4B, right = 0x4D, end = 0x4F, down = 0x50,
                  pageDown = 0x51, insert = 0x52, del = 0x53;
constexpr uint8_t altC = 0x2E, altX = 0x2D, alt1 = 0x78, alt2 = 0x79, alt3 = 0x7A;
}  // namespace scan

namespace keyChar {
constexpr uint8_t backspace = 8, enter = 13, escape = 27, modifierAlone = 31, space = 32;
}

// True for the characters with which extended keys arrive.
inline bool isExtendedKey(uint8_t character) {
    return character == 0 || character == 0xE0;
}

// A key as the screens take it: the translated character and the key's scan code. Extended keys
// (character 0 or 0xE0) are told apart by their scan code.
struct Key {
    uint8_t character = 0;
    uint8_t scanCode = 0;
    bool extended() const { return isExtendedKey(character); }
    bool isScan(uint8_t code) const { return extended() && scanCode == code; }
};

Key readKey(ScreenContext& ctx);
// Shows the blinking cursor at (column, row) and the clock until a key waits; a row below the
// screen (30) shows no cursor.
void waitForKey(ScreenContext& ctx, uint8_t column, uint8_t row);
void drawClock(ScreenContext& ctx);
std::string paddedNumber(int16_t value, bool pad, char fill);
