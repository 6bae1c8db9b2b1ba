// The state of the screen and keyboard layer: the font copy, the cursor and tick variables, and
// the colour slots.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

struct ScreenState {
    std::array<uint8_t, 256 * 16> fontCopy{};                       // the program's copy of the ROM 8 x 16 font
    bool insertMode = false;                                        // insert mode and block cursor
    bool cursorVisible = false;                                     // the cursor is drawn (inside waitForKey only)
    uint16_t tickCount = 0;                                         // the tick count as last read
    uint16_t blinkPhase = 0;                                        // tickCount / 3; bit 0 set: cursor off
    int32_t clockShown = -1;                                        // the second of the day the clock shows
    uint32_t clockFrame = 0;                                        // the frame number once it was drawn
    std::array<uint8_t, 8> colourSlots{3, 8, 11, 15, 8, 2, 14, 2};  // slots 10..17
    int16_t borderColourNumber = 11;                                // colour number of slot 12 as last applied
};

extern ScreenState screen;

// Colour slot s (10..17) in colourSlots.
inline uint8_t& colourSlot(int slot) {
    return screen.colourSlots[static_cast<size_t>(slot - 10)];
}
