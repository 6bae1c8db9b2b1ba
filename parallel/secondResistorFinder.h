// The second-resistor finder: the resistor RB that in parallel with RA gives a target RX, the
// target taken from a pad resistor, and the pair stored back into the pad design.
#pragma once
#include <cstdint>

struct FinderState {
    double finderTarget = 1e18;  // row 16: the target RX, or RA par RB after RB was entered
    double finderRa = 1e18;      // row 17
    double finderRb = 1e18;      // row 18
    int16_t finderRow = 16;      // selected row, 16..18
    int16_t finderShownRow = 17;  // row last drawn highlighted; 15 forces a redraw
    uint8_t rbEntered = 0;         // RB was entered directly: row 16 shows RA par RB
    uint8_t savedBoxShown = 0;     // the pad-details and saved-values boxes are on the screen
    uint8_t combinationReady = 0;  // "S" may store the combination
    uint8_t padTransfer = 0;       // a pad resistor was taken during this visit
    uint8_t transferField = 3;     // PadRecord field of the resistor taken: 3, 4 or 5 (r1..r3)
    int16_t transferSlot = 1;      // valueText slot of that resistor, 1..9
};
extern FinderState finderState;

void secondResistorFinder();
void acceptFinderEntry();
// The arithmetic of an accepted RA or RB: RB from the target and RA, or the target as RA par RB.
void recomputeFinderPair();
void refreshPadDetails();
void drawSavedValuesBoxes();
