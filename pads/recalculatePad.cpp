// The pad recalculation: apply the pending entry, synthesise or analyse the current pad, derive
// the entry limits, format every field and redraw (the drawing is in padResults.cpp).
//   entry - impedances and limits - analysis - level limits and units - formatting
#include "pads/recalculatePad.h"

#include <cmath>

#include "engine/padAnalysis.h"
#include "entry/entryState.h"
#include "entry/fieldEditor.h"
#include "pads/padData.h"
#include "pads/padMath.h"
#include "pads/padResults.h"
#include "screen/runErrors.h"

namespace {

constexpr uint8_t padFieldColumn = 65;

// The typed entry goes into the field of the selected row. False when it was rejected; the
// rejection has then already put the old values back.
bool applyEntry() {
    const PadRow row = padState.currentRow;
    AcceptedEntry accepted =
        acceptField(padFieldColumn, screenRowOf(row), padState.shownLimits, [] { recalculatePad(); });
    if (accepted.rejected) return false;
    PadRecord& pad = currentRecord();
    const long double value = accepted.value;
    pad.field(fieldOf(row)) = static_cast<double>(value);
    padState.clearPadParallels = true;
    if (isImpedanceRow(row) && padState.zoLinked) linkPads(padState.currentPad, false);
    if (row == PadRow::attenuation) synthesizePad(padState.currentPad);
    if (row == PadRow::sourceLevel) {
        pad.sourceWatts = static_cast<double>(value);
        padState.sourceInVolts = padState.levelsInVolts;
        if (padState.levelsInVolts) pad.sourceWatts = engine::wattsFromVolts(value, pad.sourceOhms);
        padState.sharedSourceWatts = pad.sourceWatts;
    }
    if (row == PadRow::loadLevel) {
        pad.loadWatts = static_cast<double>(value);
        if (padState.levelsInVolts) pad.loadWatts = engine::wattsFromVolts(value, pad.loadOhms);
        engine::Fault fault = engine::Fault::none;
        pad.attenuationDb = engine::attenuationFromLevels(pad.sourceWatts, pad.loadWatts, &fault);
        failOnFault(fault);
        // The load level's limits keep this design buildable: it delivers the level asked for.
        synthesizePadForLevels(padState.currentPad);
    }
    entry.fieldEdited = false;
    return true;
}

// Limits of the resistor rows, the first design copied to all types, minimum loss.
void applyImpedances() {
    PadRecord& pad = currentRecord();
    const ValueLimits limits = engine::resistorLimits(padState.currentPad, pad.sourceOhms, pad.loadOhms);
    for (PadRow row : {PadRow::r1, PadRow::r2, PadRow::r3}) rowLimits(row) = limits;
    if (padState.initOtherPads) {
        for (PadRecord& other : padState.pads) {
            other.sourceOhms = pad.sourceOhms;
            other.loadOhms = pad.loadOhms;
            other.sourceWatts = other.sourceLevel = padState.sharedSourceWatts;
        }
    }
    padState.impedancesValid = true;
    applyMinimumLoss();
}

// The pad between its actual source and load.
void analyseCurrentPad(const PadRecalculation& how) {
    PadRecord& pad = currentRecord();
    const PadType padType = padState.currentPad;
    padState.resistorsValid = true;
    // The impedance rows redesign the pad from its attenuation only while the pad screen runs:
    // the finder's refresh must show the resistor it has just stored, not a redesign of it.
    const bool onPadScreenImpedanceRow = isImpedanceRow(padState.currentRow) && how.view == PadView::designScreen;
    if (onPadScreenImpedanceRow || how.zoPreset) synthesizePad(padType);
    engine::PadAnalysis analysis =
        engine::analysePad({padType, pad.sourceOhms, pad.loadOhms, pad.resistors(), pad.sourceWatts});
    failOnFault(analysis.fault);
    padState.inputOhms = analysis.inputOhms;
    padState.outputOhms = analysis.outputOhms;
    pad.loadWatts = analysis.loadWatts;
    pad.loadVolts = analysis.loadVolts;
    pad.r1Watts = analysis.r1Watts;
    pad.r2Watts = analysis.r2Watts;
    pad.r3Watts = analysis.r3Watts;
    storeMatch(MatchSlot::output, engine::computeMatch(analysis.outputOhms, pad.loadOhms));
    storeMatch(MatchSlot::input, engine::computeMatch(analysis.inputOhms, pad.sourceOhms));
    if (isResistorRow(padState.currentRow) || how.resistorStored) pad.attenuationDb = analysis.attenuationDb;
    if (padState.initOtherPads) linkPads(padType, true);
}

// A design whose resistors lie beyond their bound is not analysed: nothing of an earlier
// circuit may stay beside it.
void dropAnalysis() {
    PadRecord& pad = currentRecord();
    for (PadField f : {PadField::r1Watts, PadField::r2Watts, PadField::r3Watts, PadField::loadWatts,
                       PadField::loadVolts, PadField::loadLevel})
        pad.field(f) = unsetValue;
    padState.resistorsValid = false;
}

// The level rows in the unit the menu shows, with their limits.
void applyLevelUnits(ValueLimits loadWatts) {
    PadRecord& pad = currentRecord();
    ValueLimits& source = rowLimits(PadRow::sourceLevel);
    ValueLimits& load = rowLimits(PadRow::loadLevel);
    if (padState.levelsInVolts) {
        pad.sourceLevel = pad.sourceVolts;
        if (padState.resistorsValid) pad.loadLevel = engine::voltsFromWatts(pad.loadWatts, pad.loadOhms);
        source = engine::voltsLimits(engine::sourceWattsLimits, pad.sourceOhms);
        load = engine::voltsLimits(loadWatts, pad.loadOhms);
    } else {
        load.lowest = loadWatts.lowest;
        source = engine::sourceWattsLimits;
        pad.sourceLevel = pad.sourceWatts;
        pad.loadLevel = pad.loadWatts;
    }
}

}  // namespace

void recalculatePad(PadRecalculation how) {
    if (entry.fieldEdited && !applyEntry()) {
        drawMenuValues(how.view);
        return;
    }
    PadRecord& pad = currentRecord();
    if (padState.clearPadParallels) {
        clearParallelPairs(padState.currentPad);
        padState.clearPadParallels = false;
    }
    if (impedancesEntered(pad)) applyImpedances();
    // Until the first design gives the source its power, its voltage stays unset as well.
    pad.sourceVolts =
        pad.sourceWatts < unsetValue ? engine::voltsFromWatts(pad.sourceWatts, pad.sourceOhms) : unsetValue;
    if (resistorsEntered(pad))
        analyseCurrentPad(how);
    else if (padState.resistorsValid)
        dropAnalysis();

    const ValueLimits loadWatts = engine::loadWattsLimits(pad.sourceWatts, padState.minLossRatio);
    rowLimits(PadRow::loadLevel).highest = loadWatts.highest;

    const engine::FormatOptions options = valueTextOptions();
    for (int f = 0; f < padFieldCount; ++f) {
        auto field = static_cast<PadField>(f);
        padState.fieldTexts[indexOf(field)] = engine::formatValue(pad.field(field), fieldUnit(field), options);
    }
    if (how.view == PadView::finderDetails) {
        drawMenuValues(how.view);
        return;
    }
    padState.fieldUnit[indexOf(PadField::sourceLevel)] = padState.fieldUnit[indexOf(PadField::loadLevel)] =
        padState.levelsInVolts ? engine::unit::volt : engine::unit::watt;
    applyLevelUnits(loadWatts);
    drawPadResults();
    drawMenuValues(how.view);
}

void takePendingPadEntry() {
    if (entry.fieldEdited) recalculatePad();
}
