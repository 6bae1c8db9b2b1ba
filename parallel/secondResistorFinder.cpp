// The second-resistor finder screen: its key loop, the entry of the target, RA and RB, taking
// the target from a resistor of the pad design and storing the pair back into it.
#include "parallel/secondResistorFinder.h"

#include <array>

#include "engine/formatValue.h"
#include "engine/parallel.h"
#include "entry/entryState.h"
#include "entry/fieldEditor.h"
#include "pads/padData.h"
#include "parallel/parallelField.h"
#include "parallel/resistorDrawing.h"
#include "screen/banner.h"
#include "screen/cp437.h"
#include "screen/keys.h"
#include "screen/runErrors.h"
#include "screen/textScreen.h"

FinderState finderState;

namespace {

constexpr uint8_t fieldColumn = parallelFieldColumn;
constexpr uint8_t firstScreenRow = 16;
constexpr double lowestValue = 0.0001, highestValue = 10011000000.0;
// Up to here a value counts as entered; 10^18 marks one that is not.
constexpr double enteredBound = engine::enteredResistorBound;
constexpr int16_t cursorAfterRedraw = 3;

// The target row reads " RA par RB " once RB was entered directly.
constexpr std::array<const char*, 3> finderLabels{"Target...RX", "Value of RA", "Value of RB"};
constexpr const char* raParRbLabel = " RA par RB ";

FinderState& fs = finderState;

bool isSet(double value) {
    return value <= enteredBound;
}
uint8_t screenRow(FinderRow row) {
    return static_cast<uint8_t>(firstScreenRow + static_cast<int>(row));
}

double& finderValue(FinderRow row) {
    return row == FinderRow::target ? fs.finderTarget : row == FinderRow::ra ? fs.finderRa : fs.finderRb;
}

void drawFinderScreen() {
    drawBanner(6, 2, 0, "PARALLEL RESISTORS FIND RB");
    entry.cursorColumn = cursorAfterRedraw;
    if (!isSet(fs.finderTarget)) fs.finderRow = FinderRow::target;
    drawResistorStub(24, 'B');
    drawResistorStub(32, 'A');
    fs.limits.lowest = lowestValue;
    drawFrame({27, 15, 51, 19});
    drawText(27, 21, cp437("Use ←↑↓→ 0-9 EGMkmnpu Esc "));
    drawText(40, 14, cp437("to 10 GΩ"));
    if (fs.padTransfer) drawSavedValuesBoxes();
}

void drawFinderRows() {
    engine::FormatOptions options = valueTextOptions();
    options.wider = true;
    for (FinderRow row : {FinderRow::target, FinderRow::ra, FinderRow::rb}) {
        const char* label =
            row == FinderRow::target && fs.rbEntered ? raParRbLabel : finderLabels[static_cast<size_t>(row)];
        writeColourText(29, screenRow(row), row == fs.finderRow ? barColour : 15, label);
        drawText(40, screenRow(row), engine::formatValue(finderValue(row), engine::unit::ohm, options));
    }
    fs.finderShownRow = fs.finderRow;
    fs.rowsStale = false;
}

// RA must exceed the target by 0.1 % while RB is being found; the limit in force is shown.
void showLowerLimit() {
    bool findingRb = fs.finderRow == FinderRow::ra && !fs.rbEntered && isSet(fs.finderTarget);
    fs.limits.lowest = findingRb ? 1.001 * fs.finderTarget : lowestValue;
    drawText(30, 14, engine::formatValue(fs.limits.lowest, engine::unit::ohm, valueTextOptions()));
}

// The two boxes and the label of the resistor taken.
void removeSavedValuesBoxes() {
    if (!fs.savedBoxShown) return;
    clearWindow(0, {61, 13, 77, 22});
    clearWindow(0, {2, 13, 18, 22});
    clearWindow(0, {25, 9, 29, 9});
    fs.savedBoxShown = false;
}

void takePadResistor(int n) {
    if (!fs.savedBoxShown) drawSavedValuesBoxes();
    fs.transferPad = padState.currentPad;
    fs.transferResistor = n;
    fs.finderRa = fs.finderRb = unsetValue;
    const PadRecord& pad = currentRecord();
    const std::array<double, 3> resistors{pad.r1, pad.r2, pad.r3};
    fs.finderTarget = resistors[static_cast<size_t>(n)];
    fs.finderRow = FinderRow::ra;
    entry.cursorColumn = cursorAfterRedraw;
    fs.rbEntered = false;
    // The rows are drawn afresh, so a text typed before is gone from the field.
    entry.fieldEdited = false;
    std::string label = "R  =";
    label[1] = static_cast<char>('1' + n);
    drawText(26, 9, label);
    fs.rowsStale = true;
    fs.padTransfer = true;
}

// The pair goes to the pad type whose resistor was taken, even when PgUp/PgDn has shown
// another type since, so that the value and its texts always belong to the same design.
void storeCombination() {
    PadRecord& record = padRecord(fs.transferPad);
    double* resistors[3] = {&record.r1, &record.r2, &record.r3};
    *resistors[fs.transferResistor] = fs.finderTarget;
    ParallelPairText& pair = padState.parallelPairs[indexOf(fs.transferPad)][static_cast<size_t>(fs.transferResistor)];
    const engine::FormatOptions options = valueTextOptions();
    pair.ra = engine::formatValue(fs.finderRa, engine::unit::ohm, options);
    pair.rb = engine::formatValue(fs.finderRb, engine::unit::ohm, options);
    padState.currentPad = fs.transferPad;
    refreshPadDetails(true);
}

void clearFinder() {
    fs.finderTarget = fs.finderRa = fs.finderRb = unsetValue;
    fs.rbEntered = false;
    removeSavedValuesBoxes();
    fs.combinationReady = false;
    entry.cursorColumn = cursorAfterRedraw;
    fs.rowsStale = true;
    entry.fieldEdited = false;
}

PadType nextPadType(PadType type, int step) {
    int index = (static_cast<int>(indexOf(type)) + step + 3) % 3;
    return allPadTypes[static_cast<size_t>(index)];
}

void moveRow(int step) {
    int row = static_cast<int>(fs.finderRow) + step;
    fs.finderRow = static_cast<FinderRow>((row + 3) % 3);
}

void handleFinderExtendedKey(uint8_t scanCode, const FieldScreen& field) {
    handleEditKey(scanCode, field);
    switch (scanCode) {
    case scan::up:
    case scan::down:
        entry.cursorColumn = cursorAfterRedraw;
        if (entry.fieldEdited) acceptFinderEntry(scanCode);
        moveRow(scanCode == scan::up ? -1 : 1);
        break;
    case scan::pageUp:
    case scan::pageDown:
        if (!fs.padTransfer) break;
        padState.currentPad = nextPadType(padState.currentPad, scanCode == scan::pageUp ? -1 : 1);
        refreshPadDetails();
        break;
    case scan::alt1:
    case scan::alt2:
    case scan::alt3:
        if (padState.resistorsValid) takePadResistor(scanCode - scan::alt1);
        break;
    case scan::altC:
        if (fs.finderTarget < unsetValue) clearFinder();
        break;
    default: break;
    }
}

// Only the target row can be selected until a target exists.
void applyRowRules() {
    if (!isSet(fs.finderTarget)) fs.finderRow = FinderRow::target;
}

}  // namespace

void recomputeFinderPair() {
    engine::ResistanceResult result;
    if (fs.finderRow == FinderRow::ra && !fs.rbEntered) {
        result = engine::secondResistor(fs.finderTarget, fs.finderRa);
        fs.finderRb = result.ohms;
    } else {
        result = engine::pairResistance(fs.finderRa, fs.finderRb);
        fs.finderTarget = result.ohms;
    }
    failOnFault(result.fault);
}

void acceptFinderEntry(uint8_t scanCode) {
    fs.rowsStale = true;
    AcceptedEntry accepted =
        acceptField(fieldColumn, screenRow(fs.finderRow), fs.limits, [] { finderState.rowsStale = true; });
    if (!accepted.rejected) {
        finderValue(fs.finderRow) = static_cast<double>(accepted.value);
        if (fs.finderRow == FinderRow::rb) fs.rbEntered = true;
        if (fs.finderRow == FinderRow::target) {
            fs.rbEntered = false;
            if (scanCode != scan::down) fs.finderRow = FinderRow::ra;
            fs.finderRa = fs.finderRb = unsetValue;
            removeSavedValuesBoxes();
            entry.cursorColumn = cursorAfterRedraw;
        } else {
            recomputeFinderPair();
        }
        fs.combinationReady = fs.savedBoxShown && (isSet(fs.finderRa) || isSet(fs.finderRb));
    }
    entry.fieldEdited = false;
}

void secondResistorFinder() {
    fs.limits.highest = highestValue;
    fs.savedBoxShown = fs.combinationReady = fs.padTransfer = fs.rbEntered = false;
    bool redraw = true;
    Key key;
    do {
        if (redraw) drawFinderScreen();
        if (fs.rowsStale || fs.finderShownRow != fs.finderRow || redraw) drawFinderRows();
        redraw = false;
        showLowerLimit();
        const uint8_t row = screenRow(fs.finderRow);
        waitForKey(static_cast<uint8_t>(fieldColumn + entry.cursorColumn), row);
        key = readKey();

        const uint8_t scanCode = key.scanCode;
        const FieldScreen field = parallelToolField(
            row, fs.limits, [scanCode] { acceptFinderEntry(scanCode); }, fs.rowsStale, redraw);

        handleTypedKey(key.character, field);
        if (key.character == 'S') {
            if (fs.combinationReady) storeCombination();
        } else if (key.extended()) {
            handleFinderExtendedKey(key.scanCode, field);
        }
        applyRowRules();
    } while (key.character != keyChar::escape);
}
