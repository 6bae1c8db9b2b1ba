// The parallel resistance calculator: up to eight resistors R1..R8 and their parallel value RX,
// recomputed after every change; a resistor that is not entered is an open circuit.
#include "parallel/parallelCalculator.h"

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

ParallelState parallelState;

namespace {

constexpr uint8_t fieldColumn = parallelFieldColumn;
constexpr uint8_t firstScreenRow = 16;
constexpr int16_t rxIndex = 8;  // the row after R1..R8
constexpr ValueLimits valueLimits{0.0001, 10000000010.0};
constexpr int16_t cursorAfterRedraw = 3;

// Rows 16..24.
constexpr std::array<const char*, 9> calcLabels{
    "Value of R1", "Value of R2", "Value of R3", "Value of R4", "Value of R5",
    "Value of R6", "Value of R7", "Value of R8", "Parallel RX",
};

ParallelState& ps = parallelState;

uint8_t screenRow(int16_t index) {
    return static_cast<uint8_t>(firstScreenRow + index);
}
double shownValue(int16_t index) {
    return index == rxIndex ? ps.parallelRx : ps.calcValues[static_cast<size_t>(index)];
}

void drawEightResistors() {
    constexpr const char* labels = "87654321";
    for (int16_t i = 0; i < 8; ++i) drawResistorStub(static_cast<int16_t>(8 * i), labels[i]);
}

// The part of a full drawing that Alt+C repeats: values, RX, limits and help line.
void resetCalculatorValues() {
    if (ps.calcClearAll) ps.calcValues.fill(unsetValue);
    ps.calcClearAll = false;
    recomputeParallel(PendingEntry::ignore);
    drawText(31, 14, cp437("100.0 µΩ to 10 GΩ"));
    drawText(27, 26, cp437("Use ←↑↓→ 0-9 EGMkmnpu Esc "));
}

void drawCalculatorRows() {
    engine::FormatOptions options = valueTextOptions();
    options.wider = true;
    for (int16_t index = 0; index <= rxIndex; ++index) {
        writeColourText(29, screenRow(index), index == ps.calcRow ? barColour : 15,
                        calcLabels[static_cast<size_t>(index)]);
        drawText(40, screenRow(index), engine::formatValue(shownValue(index), engine::unit::ohm, options));
    }
    ps.rowsStale = false;
    ps.calcShownRow = ps.calcRow;
    entry.cursorColumn = cursorAfterRedraw;
}

void handleCalculatorKey(const Key& key, const FieldScreen& field) {
    if (key.character == 'C') {
        ps.calcValues[static_cast<size_t>(ps.calcRow)] = unsetValue;
        recomputeParallel(PendingEntry::ignore);
        return;
    }
    if (!key.extended()) return;
    handleEditKey(key.scanCode, field);
    switch (key.scanCode) {
    case scan::up:
    case scan::down:
        if (entry.fieldEdited) recomputeParallel(PendingEntry::take);
        ps.calcRow = static_cast<int16_t>(ps.calcRow + (key.scanCode == scan::up ? -1 : 1));
        break;
    case scan::altC:
        ps.calcClearAll = true;
        ps.calcRow = 0;
        resetCalculatorValues();
        break;
    default: break;
    }
}

}  // namespace

void recomputeParallel(PendingEntry pending) {
    ps.rowsStale = true;
    if (pending == PendingEntry::take) {
        AcceptedEntry accepted =
            acceptField(fieldColumn, screenRow(ps.calcRow), valueLimits, [] { parallelState.rowsStale = true; });
        if (!accepted.rejected) ps.calcValues[static_cast<size_t>(ps.calcRow)] = static_cast<double>(accepted.value);
    }
    engine::ResistanceResult rx = engine::parallelResistance(ps.calcValues);
    failOnFault(rx.fault);
    ps.parallelRx = rx.ohms;
    entry.fieldEdited = false;
}

void parallelCalculator() {
    bool redraw = true;
    Key key;
    do {
        if (redraw) {
            drawBanner(5, 2, 0, "PARALLEL RESISTOR CALCULATOR");
            drawEightResistors();
            drawFrame({27, 15, 51, 25});
            resetCalculatorValues();
        }
        if (ps.rowsStale || ps.calcShownRow != ps.calcRow || redraw) drawCalculatorRows();
        redraw = false;
        const uint8_t row = screenRow(ps.calcRow);
        waitForKey(static_cast<uint8_t>(fieldColumn + entry.cursorColumn), row);
        key = readKey();

        const FieldScreen field = parallelToolField(
            row, valueLimits, [] { recomputeParallel(PendingEntry::take); }, ps.rowsStale, redraw);

        handleTypedKey(key.character, field);
        handleCalculatorKey(key, field);
        ps.calcRow = static_cast<int16_t>(ps.calcRow & 7);
    } while (key.character != keyChar::escape);
}
