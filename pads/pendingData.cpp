// Stand-ins for the pad data and mathematics until they are built.
#include "pads/padData.h"
#include "pads/padMath.h"
#include "pads/recalculatePad.h"

// Supplies the shared pad state, texts and Zo presets as real data and gives the pad operations
// empty or constant bodies, so callers link but nothing is calculated.
PadState padState;
PadState::PadState() = default;
double& PadRecord::field(int index) { return (&sourceOhms)[index]; }
// Index 0 is blank because pad types count from 1 here.
const char* const padTypeNames[4] = {"", " Pi pad", "Tee pad", "Bal pad"};
const char* const padTypeCodes[4] = {"", " PI", "TEE", "BAL"};
const char* const padKindNames[2] = {"Norm. ", "Match "};
const int16_t zoPresets[3] = {50, 600, 75};

void resetAllPads() {}
void clearParallelValues(uint8_t, uint8_t) {}
void synthesizePad(uint8_t) {}
double computeMatch(double, double, uint8_t) { return 1.0; }
void applyMinimumLoss() {}
void linkPads(uint8_t, uint8_t) {}
void recalculatePad() {}
