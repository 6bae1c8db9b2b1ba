// The pad recalculation: apply the pending entry, synthesise or analyse the current pad, derive
// the entry limits, format every field and redraw (the drawing is in padResults.cpp).
#include "pads/recalculatePad.h"

#include <cmath>

#include "entry/entryState.h"
#include "entry/fieldEditor.h"
#include "entry/formatValue.h"
#include "pads/padData.h"
#include "pads/padMath.h"
#include "pads/padResults.h"
#include "platform/runtime.h"
#include "screen/keys.h"
#include "screen/screenState.h"
#include "shell/shellState.h"

namespace {

constexpr uint8_t padFieldColumn = 65;
// Resistor limits around sqrt(Zs x Zl): Pi and balanced pads from s / 10^4 to s x 10^6, the Tee
// the other way round.
constexpr double resistorLimitFactors[2] = {1e4, 1e6};
constexpr double lowestSourceWatts = 0.001, highestSourceWatts = 10000;
constexpr double loadLimitDivisor = 4e12, loadLimitFactor = 0.99925;

bool onImpedanceRow() { return padState.currentRow == 9 || padState.currentRow == 10; }
bool onResistorRow() { return padState.currentRow >= 12 && padState.currentRow <= 14; }

double attenuationOf(double sourceWatts, double loadWatts) {
    return static_cast<double>(std::log(static_cast<long double>(sourceWatts) / loadWatts) *
                               powerDbPerNeper);
}

// Step A: the typed entry goes into the field of the selected row. False when it was rejected.
bool applyEntry() {
    acceptField(padFieldColumn, static_cast<uint8_t>(padState.currentRow));
    if (entry.entryRejected) return false;
    PadRecord& pad = currentRecord();
    int row = padState.currentRow;
    long double value = entry.enteredValue;
    pad.field(row - 9) = static_cast<double>(value);
    if (row == 13 && padState.currentPad == balancedPad)
        padState.work.balancedSeriesOhms = static_cast<double>(2 * value);
    padState.clearPadParallels = 1;
    if (onImpedanceRow() && padState.zoLinked)
        linkPads(static_cast<uint8_t>(padState.currentPad), 0);
    if (row == 11) synthesizePad(static_cast<uint8_t>(padState.currentPad));
    if (row == 15) {
        pad.sourceWatts = static_cast<double>(value);
        padState.sourceInVolts = 0;
        if (padState.levelsInVolts) {
            pad.sourceWatts = static_cast<double>(value * value / pad.sourceOhms);
            padState.sourceInVolts = 1;
        }
        padState.sharedSourceWatts = pad.sourceWatts;
    }
    if (row == 16) {
        pad.loadWatts = static_cast<double>(value);
        if (padState.levelsInVolts)
            pad.loadWatts = static_cast<double>(value * value / pad.loadOhms);
        pad.attenuationDb = attenuationOf(pad.sourceWatts, pad.loadWatts);
        synthesizePad(static_cast<uint8_t>(padState.currentPad));
    }
    platform::checkFloatingPoint();
    shell.fieldEdited = 0;
    return true;
}

// Step C: limits of the resistor rows, the first design copied to all types, minimum loss.
void applyImpedances() {
    PadRecord& pad = currentRecord();
    double s = std::sqrt(pad.sourceOhms * pad.loadOhms);
    bool tee = padState.currentPad == teePad;
    for (int i = 1; i <= 3; ++i) {
        padState.rowMin[static_cast<size_t>(11 + i)] = s / resistorLimitFactors[tee ? 1 : 0];
        padState.rowMax[static_cast<size_t>(11 + i)] = s * resistorLimitFactors[tee ? 0 : 1];
        if (padState.initOtherPads) {
            PadRecord& other = padState.pads[static_cast<size_t>(i)];
            other.sourceOhms = pad.sourceOhms;
            other.loadOhms = pad.loadOhms;
            other.sourceWatts = other.sourceLevel = padState.sharedSourceWatts;
        }
    }
    padState.impedancesValid = 1;
    applyMinimumLoss();
}

// Step E: the pad between its actual source and load.
void analyseCurrentPad() {
    PadRecord& pad = currentRecord();
    auto padType = static_cast<uint8_t>(padState.currentPad);
    padState.resistorsValid = 1;
    uint8_t key = screen.lastScanCode;
    // The impedance rows redesign the pad from its attenuation only while the pad screen runs:
    // the finder's refresh must show the resistor it has just stored, not a redesign of it.
    bool onPadScreenImpedanceRow = onImpedanceRow() && shell.outsidePadsMenu == 0;
    if (onPadScreenImpedanceRow || key == scan::f5 || key == scan::f6 || key == scan::f7)
        synthesizePad(padType);
    analysePad(padType);
    computeMatch(padState.work.outputOhms, pad.loadOhms, matchSlot::output);
    computeMatch(padState.work.inputOhms, pad.sourceOhms, matchSlot::input);
    if (onResistorRow()) pad.attenuationDb = attenuationOf(pad.sourceWatts, pad.loadWatts);
    if (padState.initOtherPads) linkPads(padType, 1);
}

// Step G3: the level rows in the unit the menu shows, with their limits.
void applyLevelUnits(double loadMin, double loadMax) {
    PadRecord& pad = currentRecord();
    if (padState.levelsInVolts) {
        pad.sourceLevel = pad.sourceVolts;
        if (padState.resistorsValid) pad.loadLevel = std::sqrt(pad.loadWatts * pad.loadOhms);
        padState.rowMax[15] = std::sqrt(highestSourceWatts * pad.sourceOhms);
        padState.rowMin[15] = std::sqrt(lowestSourceWatts * pad.sourceOhms);
        padState.rowMax[16] = std::sqrt(loadMax * pad.loadOhms);
        padState.rowMin[16] = std::sqrt(loadMin * pad.loadOhms);
    } else {
        padState.rowMin[16] = loadMin;
        padState.rowMax[15] = highestSourceWatts;
        padState.rowMin[15] = lowestSourceWatts;
        pad.sourceLevel = pad.sourceWatts;
        pad.loadLevel = pad.loadWatts;
    }
    platform::checkFloatingPoint();
}

}  // namespace

void recalculatePad() {
    if (shell.fieldEdited && !applyEntry()) {
        drawMenuValues(0);
        return;
    }
    PadRecord& pad = currentRecord();
    if (padState.clearPadParallels) {
        int base = padState.padSlotBase;
        clearParallelValues(static_cast<uint8_t>(base + 1), static_cast<uint8_t>(base + 3));
        clearParallelValues(static_cast<uint8_t>(base + 10), static_cast<uint8_t>(base + 12));
        padState.clearPadParallels = 0;
    }
    if (impedancesEntered(pad)) applyImpedances();
    // Until the first design gives the source its power, its voltage stays unset as well.
    pad.sourceVolts =
        pad.sourceWatts < unsetValue ? std::sqrt(pad.sourceWatts * pad.sourceOhms) : unsetValue;
    if (resistorsEntered(pad)) analyseCurrentPad();

    double loadMax = loadLimitFactor / padState.minLossRatio * pad.sourceWatts;
    padState.rowMax[16] = loadMax;
    double loadMin = pad.sourceWatts / loadLimitDivisor;
    platform::checkFloatingPoint();

    for (int f = 0; f < padFieldCount; ++f)
        padState.valueText[static_cast<size_t>(fieldTextBase + f)] =
            formatValue(pad.field(f), padState.fieldUnit[static_cast<size_t>(f)]);
    if (shell.outsidePadsMenu) {
        drawMenuValues(6);
        return;
    }
    padState.fieldUnit[6] = padState.fieldUnit[7] = padState.levelsInVolts ? 'V' : 'W';
    applyLevelUnits(loadMin, loadMax);
    drawPadResults();
    drawMenuValues(0);
}
