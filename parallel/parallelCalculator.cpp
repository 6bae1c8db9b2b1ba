// The parallel resistance calculator: up to eight resistors R1..R8 and their parallel value RX,
// recomputed after every change; a resistor that is not entered is an open circuit.
#include "parallel/parallelCalculator.h"

#include <array>

#include "entry/entryState.h"
#include "entry/fieldEditor.h"
#include "entry/formatValue.h"
#include "pads/padData.h"
#include "platform/runtime.h"
#include "screen/banner.h"
#include "screen/cp437.h"
#include "screen/keys.h"
#include "screen/screenState.h"
#include "screen/textScreen.h"
#include "shell/shellState.h"

ParallelState parallelState;

namespace {

constexpr uint8_t fieldColumn = 39;
constexpr int16_t firstRow = 16, rxRow = 24;
constexpr double lowestValue = 0.0001, highestValue = 10000000010.0;

// Rows 16..24.
constexpr std::array<const char*, 9> calcLabels{
    "Value of R1", "Value of R2", "Value of R3", "Value of R4", "Value of R5",
    "Value of R6", "Value of R7", "Value of R8", "Parallel RX",
};

double& calcValue(int16_t row) { return padState.work.calcValues[static_cast<size_t>(row - firstRow)]; }

void drawEightResistors() {
    constexpr const char* labels = "87654321";
    for (int16_t i = 0; i < 8; ++i) drawResistorStub(static_cast<int16_t>(8 * i), labels[i]);
}

// The part of a full drawing that Alt+C repeats: values, RX, limits and help line.
void resetCalculatorValues() {
    if (parallelState.calcClearAll) {
        for (int16_t row = firstRow; row < rxRow; ++row) calcValue(row) = unsetValue;
    }
    parallelState.calcClearAll = 0;
    recomputeParallel(1);
    drawText(31, 14, cp437("100.0 µΩ to 10 GΩ"));
    drawText(27, 26, cp437("Use ←↑↓→ 0-9 EGMkmnpu Esc "));
}

void drawCalculatorRows() {
    for (int16_t row = firstRow; row <= rxRow; ++row) {
        entry.widthExtra = 1;
        writeColourText(29, static_cast<uint8_t>(row), row == parallelState.calcRow ? barColour : 15,
                        calcLabels[static_cast<size_t>(row - firstRow)]);
        drawText(40, static_cast<uint8_t>(row), formatValue(calcValue(row), cp437Code::ohm));
    }
    parallelState.calcShownRow = parallelState.calcRow;
    entry.cursorColumn = 3;
}

void handleCalculatorKey() {
    if (shell.lastKey == 'C') {
        calcValue(parallelState.calcRow) = unsetValue;
        recomputeParallel(1);
        return;
    }
    if (!isExtendedKey(shell.lastKey)) return;
    // The key pressed, not one read meanwhile by the help viewer that F1 opens.
    uint8_t key = screen.lastScanCode;
    handleEditKey(key, fieldColumn, static_cast<uint8_t>(parallelState.calcRow));
    switch (key) {
    case scan::up:
    case scan::down:
        if (shell.fieldEdited) recomputeParallel(0);
        parallelState.calcRow += key == scan::up ? -1 : 1;
        break;
    case scan::altC:
        parallelState.calcClearAll = 1;
        parallelState.calcRow = firstRow;
        resetCalculatorValues();
        break;
    default: break;
    }
}

}  // namespace

void recomputeParallel(uint8_t skipAccept) {
    parallelState.calcShownRow = 15;
    padState.work.fieldMin = lowestValue;
    padState.work.fieldMax = highestValue;
    if (skipAccept == 0) {
        acceptField(fieldColumn, static_cast<uint8_t>(parallelState.calcRow));
        if (entry.entryRejected == 0) calcValue(parallelState.calcRow) = static_cast<double>(entry.enteredValue);
    }
    // An open resistor holds 1e18 and adds its tiny conductance like any other.
    long double conductance = 0;
    for (int16_t row = firstRow; row < rxRow; ++row) conductance += 1.0L / calcValue(row);
    calcValue(rxRow) = static_cast<double>(1.0L / conductance);
    shell.fieldEdited = 0;
    platform::checkFloatingPoint();
}

void parallelCalculator() {
    do {
        if (shell.redrawScreen) {
            drawBanner(5, 2, 0, "PARALLEL RESISTOR CALCULATOR");
            drawEightResistors();
            drawFrame(27, 15, 51, 25);
            resetCalculatorValues();
        }
        if (parallelState.calcShownRow != parallelState.calcRow || shell.redrawScreen) drawCalculatorRows();
        shell.redrawScreen = 0;
        waitForKey(static_cast<uint8_t>(fieldColumn + entry.cursorColumn),
                   static_cast<uint8_t>(parallelState.calcRow));
        shell.lastKey = readKey();
        handleTypedKey(fieldColumn, static_cast<uint8_t>(parallelState.calcRow), ScreenKind::parallelCalculator);
        handleCalculatorKey();
        parallelState.calcRow = static_cast<int16_t>(firstRow + ((parallelState.calcRow - firstRow) & 7));
    } while (shell.lastKey != keyChar::escape);
}
