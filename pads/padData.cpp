// The pad designer's data: start values, name tables and the reset of all designs.
#include "pads/padData.h"

PadState padState;

namespace {

constexpr uint8_t ohm = engine::unit::ohm;
constexpr std::array<uint8_t, padFieldCount> startFieldUnits = {ohm, ohm, 'B', ohm, ohm, ohm, 'W', 'W',
                                                                'W', 'W', 'W', 'W', 'W', 'V', 'V'};

}  // namespace

PadState::PadState() : fieldUnit(startFieldUnits) {
    rowLimits[indexOf(PadRow::sourceOhms)] = rowLimits[indexOf(PadRow::loadOhms)] = engine::impedanceLimits;
    rowLimits[indexOf(PadRow::attenuation)] = {0.001, engine::highestAttenuationDb};
    fieldTexts.fill(blankValueText);
}

double& PadRecord::field(PadField f) {
    static constexpr double PadRecord::*fields[padFieldCount] = {
        &PadRecord::sourceOhms, &PadRecord::loadOhms,    &PadRecord::attenuationDb, &PadRecord::r1,
        &PadRecord::r2,         &PadRecord::r3,          &PadRecord::sourceLevel,   &PadRecord::loadLevel,
        &PadRecord::r1Watts,    &PadRecord::r2Watts,     &PadRecord::r3Watts,       &PadRecord::sourceWatts,
        &PadRecord::loadWatts,  &PadRecord::sourceVolts, &PadRecord::loadVolts};
    return this->*fields[indexOf(f)];
}

bool ParallelPairText::saved() const {
    return ra.size() >= 2 && rb.size() >= 2 && ra[1] != ' ' && rb[1] != ' ';
}

const char* padTypeName(PadType type) {
    static constexpr const char* names[3] = {" Pi pad", "Tee pad", "Bal pad"};
    return names[indexOf(type)];
}

const char* padTypeCode(PadType type) {
    static constexpr const char* codes[3] = {" PI", "TEE", "BAL"};
    return codes[indexOf(type)];
}

const char* padKindName(bool matchingPad) {
    return matchingPad ? "Match " : "Norm. ";
}

const std::array<int16_t, 3> zoPresets = {50, 600, 75};

engine::FormatOptions valueTextOptions() {
    engine::FormatOptions options;
    options.blankUnsetUnit = padState.initOtherPads;
    return options;
}

bool impedancesEntered(const PadRecord& pad) {
    return engine::impedanceGiven(pad.sourceOhms) && engine::impedanceGiven(pad.loadOhms);
}

bool resistorsEntered(const PadRecord& pad) {
    return engine::resistorsGiven(pad.resistors());
}

void clearParallelPairs() {
    for (auto& pairs : padState.parallelPairs) pairs.fill(ParallelPairText{});
}

void clearParallelPairs(PadType type) {
    padState.parallelPairs[indexOf(type)].fill(ParallelPairText{});
}

void resetAllPads() {
    clearParallelPairs();
    padState.initOtherPads = true;
    padState.resistorsValid = false;
    padState.impedancesValid = false;
    padState.levelsInVolts = false;
    padState.zoLinked = false;
    padState.sharedSourceWatts = 1.0;
    padState.sourceInVolts = false;
    padState.pads.fill(PadRecord{});
}
