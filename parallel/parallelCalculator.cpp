// The parallel resistance calculator: up to eight resistors R1..R8 and their parallel value RX,
// recomputed after every change; a resistor that is not entered is an open circuit.
#include "parallel/parallelCalculator.h"

#include <array>

#include "engine/formatValue.h"
#include "engine/parallel.h"
#include "entry/fieldEditor.h"
#include "parallel/parallelField.h"
#include "parallel/resistorDrawing.h"
#include "screen/banner.h"
#include "screen/cp437.h"
#include "screen/describe.h"
#include "screen/keys.h"
#include "screen/runErrors.h"
#include "screen/textScreen.h"

namespace {

// Runs the calculator's screen as a loop that draws what has changed, waits for a key and handles
// it, until Esc. The values, the selected row and the redraw flags live in the context's
// ParallelState, so they outlast a single run of the loop. The key handlers change values and go
// through recomputeParallel, which works out RX and marks the rows stale; the drawing itself
// follows on the next pass. The description for front-ends is read back from the screen, so it has
// to come after the drawing.
constexpr uint8_t fieldColumn = parallelFieldColumn;
constexpr uint8_t firstScreenRow = 16;
constexpr int16_t rxIndex = 8;  // the row after R1..R8
// From 100 µΩ to 10 ohms above the 10 GΩ that the limits line on the screen names.
constexpr ValueLimits valueLimits{0.0001, 10000000010.0};
constexpr int16_t cursorAfterRedraw = 3;
constexpr uint8_t valueWidth = 10;  // the cells a row's value is drawn in (wider than the field)

// Rows 16..24.
constexpr std::array<const char*, 9> calcLabels{
    "Value of R1", "Value of R2", "Value of R3", "Value of R4", "Value of R5",
    "Value of R6", "Value of R7", "Value of R8", "Parallel RX",
};

constexpr const char* title = "PARALLEL RESISTOR CALCULATOR";

uint8_t screenRow(int16_t index) {
    return static_cast<uint8_t>(firstScreenRow + index);
}
double shownValue(const ParallelState& ps, int16_t index) {
    // RX is row 8, one past the end of the eight-element calcValues, so it has to be told apart
    // before indexing.
    return index == rxIndex ? ps.parallelRx : ps.calcValues[static_cast<size_t>(index)];
}

void drawEightResistors(ScreenContext& ctx) {
    constexpr const char* labels = "87654321";
    // Drawn from right to left: i = 0 puts R8 at offset 0, and i = 7 puts R1 at offset 56, which
    // is column 63 - 56 = 7.
    for (int16_t i = 0; i < 8; ++i) drawResistorStub(ctx, static_cast<int16_t>(8 * i), labels[i]);
}

// The part of a full drawing that Alt+C repeats: values, RX, limits and help line.
void resetCalculatorValues(ParallelContext& ctx) {
    ParallelState& ps = ctx.parallel;
    // The flag starts true and is cleared below, so the first drawing opens all eight resistors,
    // while a later one, such as after help, keeps the values.
    if (ps.calcClearAll) ps.calcValues.fill(unsetValue);
    ps.calcClearAll = false;
    recomputeParallel(ctx, PendingEntry::ignore);
    drawText(ctx, 31, 14, cp437("100.0 µΩ to 10 GΩ"));
    drawText(ctx, 27, 26, cp437("Use ←↑↓→ 0-9 EGMkmnpu Esc "));
}

void drawCalculatorRows(ParallelContext& ctx) {
    ParallelState& ps = ctx.parallel;
    engine::FormatOptions options = valueTextOptions(ctx.pads);
    options.wider = true;
    for (int16_t index = 0; index <= rxIndex; ++index) {
        writeColourText(ctx, 29, screenRow(index), index == ps.calcRow ? barColour : 15,
                        calcLabels[static_cast<size_t>(index)]);
        drawText(ctx, 40, screenRow(index), engine::formatValue(shownValue(ps, index), engine::unit::ohm, options));
    }
    ps.rowsStale = false;
    ps.calcShownRow = ps.calcRow;
    ctx.entry.cursorColumn = cursorAfterRedraw;
}

void handleCalculatorKey(ParallelContext& ctx, const Key& key, const FieldScreen& field) {
    ParallelState& ps = ctx.parallel;
    if (key.character == 'C') {
        ps.calcValues[static_cast<size_t>(ps.calcRow)] = unsetValue;
        recomputeParallel(ctx, PendingEntry::ignore);
        return;
    }
    if (!key.extended()) return;
    handleEditKey(ctx, key.scanCode, field);
    switch (key.scanCode) {
    case scan::up:
    case scan::down:
        // The entry must be taken before calcRow moves, because recomputeParallel uses calcRow
        // both to find the field on the screen and to choose the value it stores. The selection
        // moves on even when the entry was rejected.
        if (ctx.entry.fieldEdited) recomputeParallel(ctx, PendingEntry::take);
        ps.calcRow = static_cast<int16_t>(ps.calcRow + (key.scanCode == scan::up ? -1 : 1));
        break;
    case scan::altC:
        ps.calcClearAll = true;
        ps.calcRow = 0;
        resetCalculatorValues(ctx);
        break;
    default: break;
    }
}

// R1..R8 as fields, RX as the figure they give.
void describeCalculator(ParallelContext& ctx) {
    platform::ScreenDescription description;
    description.title = title;
    for (int16_t index = 0; index < rxIndex; ++index)
        description.fields.push_back(describedField(ctx, calcLabels[static_cast<size_t>(index)], fieldColumn,
                                                    screenRow(index), valueWidth, index == ctx.parallel.calcRow));
    const std::string rx = describedWords(shownText(ctx, fieldColumn, screenRow(rxIndex), valueWidth));
    if (!rx.empty()) description.figures.push_back({"Parallel RX", rx});
    // The column passed is one before the first cell: the 17 characters drawn from column 31 are
    // read with 30, just as values drawn from 40 are read with fieldColumn, 39.
    description.limits = describedWords(shownText(ctx, 30, 14, 17));
    publishDescription(ctx, std::move(description));
}

}  // namespace

void recomputeParallel(ParallelContext& ctx, PendingEntry pending) {
    ParallelState& ps = ctx.parallel;
    ps.rowsStale = true;
    if (pending == PendingEntry::take) {
        AcceptedEntry accepted =
            acceptField(ctx, fieldColumn, screenRow(ps.calcRow), valueLimits, [&ps] { ps.rowsStale = true; });
        // A rejected entry leaves the old value in place, and RX is then worked out from that.
        if (!accepted.rejected) ps.calcValues[static_cast<size_t>(ps.calcRow)] = static_cast<double>(accepted.value);
    }
    engine::ResistanceResult rx = engine::parallelResistance(ps.calcValues);
    failOnFault(rx.fault);
    ps.parallelRx = rx.ohms;
    // Cleared after a rejected or ignored entry too, so that a later arrow key does not take the
    // same text again.
    ctx.entry.fieldEdited = false;
}

void parallelCalculator(ParallelContext& ctx) {
    ParallelState& ps = ctx.parallel;
    bool redraw = true;
    Key key;
    do {
        if (redraw) {
            drawBanner(ctx, 5, 2, 0, title);
            drawEightResistors(ctx);
            drawFrame(ctx, {27, 15, 51, 25});
            resetCalculatorValues(ctx);
        }
        if (ps.rowsStale || ps.calcShownRow != ps.calcRow || redraw) drawCalculatorRows(ctx);
        // Cleared before the key is handled, because help opened by that key sets it again for the
        // next pass.
        redraw = false;
        describeCalculator(ctx);
        const uint8_t row = screenRow(ps.calcRow);
        waitForKey(ctx, static_cast<uint8_t>(fieldColumn + ctx.entry.cursorColumn), row);
        key = readKey(ctx);

        const FieldScreen field = parallelToolField(
            ctx, row, valueLimits, [&ctx] { recomputeParallel(ctx, PendingEntry::take); }, ps.rowsStale, redraw);

        handleTypedKey(ctx, key.character, field);
        handleCalculatorKey(ctx, key, field);
        // Wraps the selection within R1..R8: Up from R1 gives -1 & 7 = 7, and Down from R8 gives 8
        // & 7 = 0.
        ps.calcRow = static_cast<int16_t>(ps.calcRow & 7);
    } while (key.character != keyChar::escape);
}
