// The second-resistor finder and the transfer of a pair into the pad design.
#pragma once
#include <cstdint>

struct FinderState {
    double finderTarget = 1e18, finderRa = 1e18, finderRb = 1e18;
    int16_t finderRow = 16;
    int16_t finderShownRow = 17;  // 15 forces a redraw
    uint8_t rbEntered = 0, savedBoxShown = 0, combinationReady = 0;
    uint8_t padTransfer = 0;
    uint8_t transferField = 0;  // 3, 4 or 5: r1, r2 or r3 of the PadRecord
    int16_t transferSlot = 0;
};
extern FinderState finderState;

void secondResistorFinder();
void acceptFinderEntry();
void refreshPadDetails();
