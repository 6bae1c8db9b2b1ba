// The pad designer's data: start values, name tables and the reset of all designs.
#include "pads/padData.h"

PadState padState;

namespace {

constexpr uint8_t ohmUnit = 0xEA;
constexpr std::array<uint8_t, padFieldCount> startFieldUnits = {
    ohmUnit, ohmUnit, 'B', ohmUnit, ohmUnit, ohmUnit, 'W', 'W', 'W', 'W', 'W', 'W', 'W', 'V', 'V'};

}  // namespace

PadState::PadState() : fieldUnit(startFieldUnits) {
    rowMin[9] = rowMin[10] = 1;
    rowMax[9] = rowMax[10] = 10000;
    rowMin[11] = 0.001;
    rowMax[11] = 126.05;
    valueText.fill(blankValueText);
}

double& PadRecord::field(int index) {
    static constexpr double PadRecord::*fields[padFieldCount] = {
        &PadRecord::sourceOhms,  &PadRecord::loadOhms,    &PadRecord::attenuationDb,
        &PadRecord::r1,          &PadRecord::r2,          &PadRecord::r3,
        &PadRecord::sourceLevel, &PadRecord::loadLevel,   &PadRecord::r1Watts,
        &PadRecord::r2Watts,     &PadRecord::r3Watts,     &PadRecord::sourceWatts,
        &PadRecord::loadWatts,   &PadRecord::sourceVolts, &PadRecord::loadVolts};
    return this->*fields[index];
}

const char* const padTypeNames[4] = {"", " Pi pad", "Tee pad", "Bal pad"};
const char* const padTypeCodes[4] = {"", " PI", "TEE", "BAL"};
const char* const padKindNames[2] = {"Norm. ", "Match "};
const int16_t zoPresets[3] = {50, 600, 75};

bool impedancesEntered(const PadRecord& pad) {
    return pad.sourceOhms <= enteredImpedanceBound && pad.loadOhms <= enteredImpedanceBound;
}

bool resistorsEntered(const PadRecord& pad) {
    return pad.r1 <= enteredResistorBound && pad.r2 <= enteredResistorBound &&
           pad.r3 <= enteredResistorBound;
}

void clearParallelValues(uint8_t first, uint8_t last) {
    for (int k = first; k <= last; ++k) padState.valueText[static_cast<size_t>(k)] = blankValueText;
}

void resetAllPads() {
    clearParallelValues(1, 18);
    padState.initOtherPads = 1;
    padState.resistorsValid = 0;
    padState.impedancesValid = 0;
    padState.levelsInVolts = 0;
    padState.zoLinked = 0;
    padState.sharedSourceWatts = 1.0;
    padState.sourceInVolts = 0;
    for (int p = 1; p <= 3; ++p) padState.pads[static_cast<size_t>(p)] = PadRecord{};
}
