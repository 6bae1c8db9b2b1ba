// Parallel resistance of up to eight resistors.
#pragma once
#include <array>
#include <cstdint>

struct ParallelState {
    std::array<double, 8> calcValues{};  // R1..R8
    double parallelRx = 0;               // their parallel value
    int16_t calcRow = 0;                 // selected row: R1..R8 are 0..7
    int16_t calcShownRow = 1;            // row last drawn highlighted
    bool rowsStale = true;               // the rows are to be drawn afresh
    bool calcClearAll = true;            // the next full drawing opens all eight resistors
};
extern ParallelState parallelState;

// Whether a typed entry of the selected row is taken before the value is recomputed.
enum class PendingEntry : uint8_t { take, ignore };

void parallelCalculator();
void recomputeParallel(PendingEntry pending);
