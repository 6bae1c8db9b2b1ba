// The second-resistor finder screen: its key loop, the entry of the target, RA and RB, taking
// the target from a resistor of the pad design and storing the pair back into it.
#include "parallel/secondResistorFinder.h"

#include <array>
#include <cmath>

#include "entry/entryState.h"
#include "entry/fieldEditor.h"
#include "entry/formatValue.h"
#include "pads/padData.h"
#include "parallel/parallelCalculator.h"
#include "platform/runtime.h"
#include "screen/banner.h"
#include "screen/cp437.h"
#include "screen/keys.h"
#include "screen/screenState.h"
#include "screen/textScreen.h"
#include "shell/shellState.h"

FinderState finderState;

namespace {

constexpr uint8_t fieldColumn = 39;
constexpr int16_t targetRow = 16, raRow = 17, rbRow = 18;
constexpr double lowestValue = 0.0001, highestValue = 10011000000.0;

// Rows 16..18; row 16 reads " RA par RB " once RB was entered directly.
constexpr std::array<const char*, 3> finderLabels{"Target...RX", "Value of RA", "Value of RB"};
constexpr const char* raParRbLabel = " RA par RB ";

FinderState& fs = finderState;

bool isSet(double value) { return value <= enteredResistorBound; }

double& finderValue(int16_t row) {
    return row == targetRow ? fs.finderTarget : row == raRow ? fs.finderRa : fs.finderRb;
}

void drawFinderScreen() {
    drawBanner(6, 2, 0, "PARALLEL RESISTORS FIND RB");
    entry.cursorColumn = 3;
    if (!isSet(fs.finderTarget)) fs.finderRow = targetRow;
    drawResistorStub(24, 'B');
    drawResistorStub(32, 'A');
    padState.work.fieldMin = lowestValue;
    drawFrame(27, 15, 51, 19);
    drawText(27, 21, cp437("Use ←↑↓→ 0-9 EGMkmnpu Esc "));
    drawText(40, 14, cp437("to 10 GΩ"));
    if (fs.padTransfer) drawSavedValuesBoxes();
}

void drawFinderRows() {
    for (int16_t row = targetRow; row <= rbRow; ++row) {
        entry.widthExtra = 1;
        const char* label = row == targetRow && fs.rbEntered ? raParRbLabel
                                                             : finderLabels[static_cast<size_t>(row - targetRow)];
        writeColourText(29, static_cast<uint8_t>(row), row == fs.finderRow ? barColour : 15, label);
        drawText(40, static_cast<uint8_t>(row), formatValue(finderValue(row), cp437Code::ohm));
    }
    fs.finderShownRow = fs.finderRow;
}

// RA must exceed the target by 0.1 % while RB is being found; the limit in force is shown.
void showLowerLimit() {
    bool findingRb = fs.finderRow == raRow && fs.rbEntered == 0 && isSet(fs.finderTarget);
    padState.work.fieldMin = findingRb ? 1.001 * fs.finderTarget : lowestValue;
    drawText(30, 14, formatValue(padState.work.fieldMin, cp437Code::ohm));
}

// The two boxes and the label of the resistor taken.
void removeSavedValuesBoxes() {
    if (fs.savedBoxShown == 0) return;
    clearWindow(0, 61, 13, 77, 22);
    clearWindow(0, 2, 13, 18, 22);
    clearWindow(0, 25, 9, 29, 9);
    fs.savedBoxShown = 0;
}

void takePadResistor(uint8_t n) {
    if (fs.savedBoxShown == 0) drawSavedValuesBoxes();
    fs.transferField = static_cast<uint8_t>(2 + n);
    fs.transferSlot = static_cast<int16_t>(3 * (padState.currentPad - 1) + n);
    fs.finderRa = fs.finderRb = unsetValue;
    fs.finderTarget = currentRecord().field(fs.transferField);
    fs.finderRow = raRow;
    entry.cursorColumn = 3;
    fs.rbEntered = 0;
    // The rows are drawn afresh, so a text typed before is gone from the field.
    shell.fieldEdited = 0;
    std::string label = "R  =";
    label[1] = static_cast<char>('0' + n);
    drawText(26, 9, label);
    fs.finderShownRow = 15;
    fs.padTransfer = 1;
}

// The pair goes to the pad type whose resistor was taken, even when PgUp/PgDn has shown
// another type since, so that the value and its texts always belong to the same design.
void storeCombination() {
    auto padType = static_cast<int16_t>((fs.transferSlot - 1) / 3 + 1);
    padState.pads[static_cast<size_t>(padType)].field(fs.transferField) = fs.finderTarget;
    if (fs.transferSlot == 8) padState.work.balancedSeriesOhms = 2 * fs.finderTarget;
    auto slot = static_cast<size_t>(fs.transferSlot);
    padState.valueText[slot] = formatValue(fs.finderRa, cp437Code::ohm);
    padState.valueText[slot + 9] = formatValue(fs.finderRb, cp437Code::ohm);
    padState.currentPad = padType;
    refreshPadDetails();
}

void clearFinder() {
    fs.finderTarget = fs.finderRa = fs.finderRb = unsetValue;
    fs.rbEntered = 0;
    removeSavedValuesBoxes();
    fs.combinationReady = 0;
    entry.cursorColumn = 3;
    fs.finderShownRow = 15;
    shell.fieldEdited = 0;
}

void handleFinderExtendedKey() {
    // The key pressed, not one read meanwhile by the help viewer that F1 opens.
    uint8_t key = screen.lastScanCode;
    handleEditKey(key, fieldColumn, static_cast<uint8_t>(fs.finderRow));
    switch (key) {
    case scan::up:
    case scan::down:
        entry.cursorColumn = 3;
        if (shell.fieldEdited) acceptFinderEntry();
        fs.finderRow += key == scan::up ? -1 : 1;
        break;
    case scan::pageUp:
    case scan::pageDown:
        if (fs.padTransfer == 0) break;
        padState.currentPad += key == scan::pageUp ? -1 : 1;
        if (padState.currentPad == 4) padState.currentPad = 1;
        if (padState.currentPad == 0) padState.currentPad = 3;
        refreshPadDetails();
        break;
    case scan::alt1:
    case scan::alt2:
    case scan::alt3:
        if (padState.resistorsValid) takePadResistor(static_cast<uint8_t>(key - scan::alt1 + 1));
        break;
    case scan::altC:
        if (fs.finderTarget < unsetValue) clearFinder();
        break;
    default: break;
    }
}

// Only the target row can be selected until a target exists; the rows wrap.
void applyRowRules() {
    if (!isSet(fs.finderTarget)) fs.finderRow = targetRow;
    if (fs.finderRow > rbRow) fs.finderRow = targetRow;
    if (fs.finderRow < targetRow) fs.finderRow = rbRow;
}

}  // namespace

void recomputeFinderPair() {
    long double target = fs.finderTarget, ra = fs.finderRa, rb = fs.finderRb;
    if (fs.finderRow == raRow && fs.rbEntered == 0)
        fs.finderRb = static_cast<double>(target * ra / std::fabs(ra - target));
    else
        fs.finderTarget = static_cast<double>(rb * ra / (rb + ra));
    platform::checkFloatingPoint();
}

void acceptFinderEntry() {
    fs.finderShownRow = 15;
    acceptField(fieldColumn, static_cast<uint8_t>(fs.finderRow));
    if (entry.entryRejected == 0) {
        finderValue(fs.finderRow) = static_cast<double>(entry.enteredValue);
        if (fs.finderRow == rbRow) fs.rbEntered = 1;
        if (fs.finderRow == targetRow) {
            fs.rbEntered = 0;
            if (screen.lastScanCode != scan::down) fs.finderRow = raRow;
            fs.finderRa = fs.finderRb = unsetValue;
            removeSavedValuesBoxes();
            entry.cursorColumn = 3;
        } else {
            recomputeFinderPair();
        }
        fs.combinationReady = fs.savedBoxShown && (isSet(fs.finderRa) || isSet(fs.finderRb));
    }
    shell.fieldEdited = 0;
}

void secondResistorFinder() {
    padState.work.fieldMax = highestValue;
    fs.savedBoxShown = fs.combinationReady = fs.padTransfer = fs.rbEntered = 0;
    do {
        if (shell.redrawScreen) drawFinderScreen();
        if (fs.finderShownRow != fs.finderRow || shell.redrawScreen) drawFinderRows();
        shell.redrawScreen = 0;
        showLowerLimit();
        waitForKey(static_cast<uint8_t>(fieldColumn + entry.cursorColumn), static_cast<uint8_t>(fs.finderRow));
        shell.lastKey = readKey();
        handleTypedKey(fieldColumn, static_cast<uint8_t>(fs.finderRow), ScreenKind::secondResistor);
        if (shell.lastKey == 'S') {
            if (fs.combinationReady) storeCombination();
        } else if (isExtendedKey(shell.lastKey)) {
            handleFinderExtendedKey();
        }
        applyRowRules();
    } while (shell.lastKey != keyChar::escape);
}
