// Parallel resistance of up to eight resistors, and the resistor drawing both parallel tools use.
#pragma once
#include <cstdint>

// The values R1..R8 and RX live in the work record (padState.work.calcValues).
struct ParallelState {
    int16_t calcRow = 16;       // selected row, 16..23
    int16_t calcShownRow = 17;  // row last drawn highlighted; 15 forces a redraw
    uint8_t calcClearAll = 1;   // the next full drawing opens all eight resistors
};
extern ParallelState parallelState;

void parallelCalculator();
void recomputeParallel(uint8_t skipAccept);
// One vertical resistor with its bus-line stubs at column 63 - offset, rows 7..12.
void drawResistorStub(int16_t offset, char label);
