// The second-resistor finder: the resistor RB that in parallel with RA gives a target RX, the
// target taken from a pad resistor, and the pair stored back into the pad design.
#pragma once
#include <cstdint>

#include "engine/padLimits.h"
#include "pads/padData.h"

// The finder's three rows.
enum class FinderRow : uint8_t { target, ra, rb };

struct FinderState {
    double finderTarget = unsetValue;  // the target RX, or RA par RB after RB was entered
    double finderRa = unsetValue;
    double finderRb = unsetValue;
    FinderRow finderRow = FinderRow::target;   // selected row
    FinderRow finderShownRow = FinderRow::ra;  // row last drawn highlighted
    bool rowsStale = true;                     // the rows are to be drawn afresh
    bool rbEntered = false;                    // RB was entered directly: the target row shows RA par RB
    bool savedBoxShown = false;                // the pad-details and saved-values boxes are on the screen
    bool combinationReady = false;             // "S" may store the combination
    bool padTransfer = false;                  // a pad resistor was taken during this visit
    PadType transferPad = PadType::pi;         // the pad type whose resistor was taken
    int transferResistor = 0;                  // which one: 0..2 for R1..R3
    ValueLimits limits;                        // the limits an entry is tested against
};
extern FinderState finderState;

void secondResistorFinder();
void acceptFinderEntry(uint8_t scanCode);
// The arithmetic of an accepted RA or RB: RB from the target and RA, or the target as RA par RB.
void recomputeFinderPair();
// The pad-details box: the current pad recalculated and its saved pairs. `resistorStored`: a
// resistor of the pad was just replaced by a pair.
void refreshPadDetails(bool resistorStored = false);
void drawSavedValuesBoxes();
