// The state of the two parallel-resistor tools, and their context: the pad screen's, which the
// finder takes resistors from and stores pairs into, with theirs.
#pragma once
#include <array>
#include <cstdint>

#include "engine/padLimits.h"
#include "pads/padData.h"

struct ParallelState {
    std::array<double, 8> calcValues{};  // R1..R8
    double parallelRx = 0;               // their parallel value
    int16_t calcRow = 0;                 // selected row: R1..R8 are 0..7
    int16_t calcShownRow = 1;            // row last drawn highlighted
    bool rowsStale = true;               // the rows are to be drawn afresh
    bool calcClearAll = true;            // the next full drawing opens all eight resistors
};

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

// The context of the two parallel-resistor tools.
struct ParallelContext : PadContext {
    using PadContext::PadContext;
    ParallelState parallel;
    FinderState finder;
};
