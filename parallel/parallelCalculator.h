// Parallel resistance of up to eight resistors.
#pragma once
#include <cstdint>

struct ParallelState {
    int16_t calcRow = 16;       // selected row, 16..23
    int16_t calcShownRow = 17;  // row last drawn highlighted; 15 forces a redraw
    uint8_t calcClearAll = 1;   // the next full drawing opens all eight resistors
};
extern ParallelState parallelState;

void parallelCalculator();
void recomputeParallel(uint8_t skipAccept);
void drawResistorStub(int16_t offset, char label);
