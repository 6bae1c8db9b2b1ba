// The screen layer's part of the program's state: the font copy, the cursor and tick variables,
// the colour slots, what each cell shows and the status message; and the context every screen
// is given: the machine it runs on and this state.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/machine.h"
#include "screen/shownCells.h"

struct ScreenState {
    std::array<uint8_t, 256 * 16> fontCopy{};  // the program's copy of the ROM 8 x 16 font
    // The code each glyph of the font copy shows: itself, the one whose glyph it took, or none.
    std::array<uint8_t, 256> fontShows{};
    bool insertMode = false;                                        // insert mode and block cursor
    bool cursorVisible = false;                                     // the cursor is drawn (inside waitForKey only)
    uint16_t tickCount = 0;                                         // the tick count as last read
    uint16_t blinkPhase = 0;                                        // tickCount / 3; bit 0 set: cursor off
    int32_t clockShown = -1;                                        // the second of the day the clock shows
    uint32_t clockFrame = 0;                                        // the frame number once it was drawn
    std::array<uint8_t, 8> colourSlots{3, 8, 11, 15, 8, 2, 14, 2};  // slots 10..17
    int16_t borderColourNumber = 11;                                // colour number of slot 12 as last applied
    ShownCells cells;                                               // what each cell shows
    std::string statusText;  // the status message while it is shown (code page 437), else empty
};

// What a screen of the program is given: the machine and the screen layer's state. The layers
// above extend it with their own (see EntryContext and the others); the whole is one object
// that a run owns.
struct ScreenContext {
    explicit ScreenContext(platform::Machine& runningOn) : machine(runningOn) {}
    ScreenContext(const ScreenContext&) = delete;
    ScreenContext& operator=(const ScreenContext&) = delete;

    platform::Machine& machine;
    ScreenState screen;
};

// Colour slot s (10..17) in colourSlots.
inline uint8_t& colourSlot(ScreenState& screen, int slot) {
    return screen.colourSlots[static_cast<size_t>(slot - 10)];
}
