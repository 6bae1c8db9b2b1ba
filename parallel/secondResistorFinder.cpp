// The second-resistor finder screen: its key loop, the entry of the target, RA and RB, taking
// the target from a resistor of the pad design and storing the pair back into it.
#include "parallel/secondResistorFinder.h"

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

// Runs the finder's screen as a loop that draws, waits for a key and handles it, until Esc. An
// accepted target clears RA and RB; an accepted RA then yields RB, while an RB typed directly
// turns the calculation round, so that the target becomes the value of the pair. Alt+1..3 take the
// target from a resistor of the current pad, and S writes the result back to that same resistor.
// The selected row decides where an entry is stored and what is calculated, so entries are
// accepted before the selection moves.
constexpr uint8_t fieldColumn = parallelFieldColumn;
constexpr uint8_t firstScreenRow = 16;
// The upper bound lies above the 10 GΩ shown. A target of 10 GΩ raises the lower limit of RA to
// 10.01 GΩ, which still leaves room below 10.011 GΩ.
constexpr double lowestValue = 0.0001, highestValue = 10011000000.0;
// Up to here a value counts as entered; 10^18 marks one that is not.
constexpr double enteredBound = engine::enteredResistorBound;
constexpr int16_t cursorAfterRedraw = 3;
constexpr uint8_t valueWidth = 10;  // the cells a row's value is drawn in (wider than the field)

// The target row reads " RA par RB " once RB was entered directly.
constexpr std::array<const char*, 3> finderLabels{"Target...RX", "Value of RA", "Value of RB"};
constexpr const char* raParRbLabel = " RA par RB ";

bool isSet(double value) {
    return value <= enteredBound;
}
uint8_t screenRow(FinderRow row) {
    return static_cast<uint8_t>(firstScreenRow + static_cast<int>(row));
}

// Returns a reference, so the same choice of row serves both for drawing a value and for storing
// an accepted entry.
double& finderValue(FinderState& finder, FinderRow row) {
    return row == FinderRow::target ? finder.finderTarget : row == FinderRow::ra ? finder.finderRa : finder.finderRb;
}

constexpr const char* title = "PARALLEL RESISTORS FIND RB";

const char* rowLabel(const FinderState& finder, FinderRow row) {
    return row == FinderRow::target && finder.rbEntered ? raParRbLabel : finderLabels[static_cast<size_t>(row)];
}

void drawFinderScreen(ParallelContext& ctx) {
    FinderState& finder = ctx.finder;
    drawBanner(ctx, 6, 2, 0, title);
    ctx.entry.cursorColumn = cursorAfterRedraw;
    // With no target, RA and RB cannot be selected, so a row left over from an earlier visit is
    // put back before the rows are drawn.
    if (!isSet(finder.finderTarget)) finder.finderRow = FinderRow::target;
    drawResistorStub(ctx, 24, 'B');
    drawResistorStub(ctx, 32, 'A');
    finder.limits.lowest = lowestValue;
    drawFrame(ctx, {27, 15, 51, 19});
    drawText(ctx, 27, 21, cp437("Use ←↑↓→ 0-9 EGMkmnpu Esc "));
    drawText(ctx, 40, 14, cp437("to 10 GΩ"));
    if (finder.padTransfer) drawSavedValuesBoxes(ctx);
}

void drawFinderRows(ParallelContext& ctx) {
    FinderState& finder = ctx.finder;
    engine::FormatOptions options = valueTextOptions(ctx.pads);
    options.wider = true;
    for (FinderRow row : {FinderRow::target, FinderRow::ra, FinderRow::rb}) {
        writeColourText(ctx, 29, screenRow(row), row == finder.finderRow ? barColour : 15, rowLabel(finder, row));
        drawText(ctx, 40, screenRow(row), engine::formatValue(finderValue(finder, row), engine::unit::ohm, options));
    }
    finder.finderShownRow = finder.finderRow;
    finder.rowsStale = false;
}

// RA must exceed the target by 0.1 % while RB is being found; the limit in force is shown.
void showLowerLimit(ParallelContext& ctx) {
    FinderState& finder = ctx.finder;
    bool findingRb = finder.finderRow == FinderRow::ra && !finder.rbEntered && isSet(finder.finderTarget);
    // By the parallel formula RB = RX * RA / (RA - RX), which has no finite positive result unless
    // RA is above RX. For a target of 100 ohms the limit is 100.1 ohms, where RB is 100 * 100.1 /
    // 0.1 = 100100 ohms.
    finder.limits.lowest = findingRb ? 1.001 * finder.finderTarget : lowestValue;
    drawText(ctx, 30, 14, engine::formatValue(finder.limits.lowest, engine::unit::ohm, valueTextOptions(ctx.pads)));
}

// The two boxes and the label of the resistor taken.
void removeSavedValuesBoxes(ParallelContext& ctx) {
    FinderState& finder = ctx.finder;
    if (!finder.savedBoxShown) return;
    clearWindow(ctx, 0, {61, 13, 77, 22});
    clearWindow(ctx, 0, {2, 13, 18, 22});
    clearWindow(ctx, 0, {25, 9, 29, 9});
    finder.savedBoxShown = false;
}

void takePadResistor(ParallelContext& ctx, int n) {
    FinderState& finder = ctx.finder;
    if (!finder.savedBoxShown) drawSavedValuesBoxes(ctx);
    // Remembered apart from currentPad, which PgUp and PgDn change afterwards.
    finder.transferPad = ctx.pads.currentPad;
    finder.transferResistor = n;
    finder.finderRa = finder.finderRb = unsetValue;
    const PadRecord& pad = currentRecord(ctx.pads);
    const std::array<double, 3> resistors{pad.r1, pad.r2, pad.r3};
    finder.finderTarget = resistors[static_cast<size_t>(n)];
    // The target is now known, so the selection goes straight to RA, the next value needed to find
    // RB.
    finder.finderRow = FinderRow::ra;
    ctx.entry.cursorColumn = cursorAfterRedraw;
    finder.rbEntered = false;
    // The rows are drawn afresh, so a text typed before is gone from the field.
    ctx.entry.fieldEdited = false;
    std::string label = "R  =";
    // n counts from 0, so n = 1 gives "R2 =".
    label[1] = static_cast<char>('1' + n);
    drawText(ctx, 26, 9, label);
    finder.rowsStale = true;
    finder.padTransfer = true;
}

// The pair goes to the pad type whose resistor was taken, even when PgUp/PgDn has shown
// another type since, so that the value and its texts always belong to the same design.
void storeCombination(ParallelContext& ctx) {
    FinderState& finder = ctx.finder;
    PadRecord& record = padRecord(ctx.pads, finder.transferPad);
    double* resistors[3] = {&record.r1, &record.r2, &record.r3};
    *resistors[finder.transferResistor] = finder.finderTarget;
    ParallelPairText& pair =
        ctx.pads.parallelPairs[indexOf(finder.transferPad)][static_cast<size_t>(finder.transferResistor)];
    const engine::FormatOptions options = valueTextOptions(ctx.pads);
    pair.ra = engine::formatValue(finder.finderRa, engine::unit::ohm, options);
    pair.rb = engine::formatValue(finder.finderRb, engine::unit::ohm, options);
    // Must come before the refresh, which recalculates whichever pad is current.
    ctx.pads.currentPad = finder.transferPad;
    refreshPadDetails(ctx, true);
}

void clearFinder(ParallelContext& ctx) {
    FinderState& finder = ctx.finder;
    finder.finderTarget = finder.finderRa = finder.finderRb = unsetValue;
    finder.rbEntered = false;
    removeSavedValuesBoxes(ctx);
    // S does nothing from here until another entry is accepted with the boxes on the screen.
    finder.combinationReady = false;
    ctx.entry.cursorColumn = cursorAfterRedraw;
    finder.rowsStale = true;
    ctx.entry.fieldEdited = false;
}

PadType nextPadType(PadType type, int step) {
    // Adding 3 keeps the sum from going negative: index 0 with step -1 gives (0 - 1 + 3) % 3 = 2.
    int index = (static_cast<int>(indexOf(type)) + step + 3) % 3;
    return allPadTypes[static_cast<size_t>(index)];
}

void moveRow(FinderState& finder, int step) {
    int row = static_cast<int>(finder.finderRow) + step;
    finder.finderRow = static_cast<FinderRow>((row + 3) % 3);
}

void handleFinderExtendedKey(ParallelContext& ctx, uint8_t scanCode, const FieldScreen& field) {
    FinderState& finder = ctx.finder;
    handleEditKey(ctx, scanCode, field);
    switch (scanCode) {
    case scan::up:
    case scan::down:
        ctx.entry.cursorColumn = cursorAfterRedraw;
        // Accepting a target can itself move the selection. Down leaves it on the target, and
        // moveRow then steps to RA; Up sets it to RA, and moveRow steps back to the target.
        if (ctx.entry.fieldEdited) acceptFinderEntry(ctx, scanCode);
        moveRow(finder, scanCode == scan::up ? -1 : 1);
        break;
    case scan::pageUp:
    case scan::pageDown:
        // Paging through the pad types works only once a pad resistor was taken during this visit.
        // It changes the pad shown, not the one S stores into.
        if (!finder.padTransfer) break;
        ctx.pads.currentPad = nextPadType(ctx.pads.currentPad, scanCode == scan::pageUp ? -1 : 1);
        refreshPadDetails(ctx);
        break;
    case scan::alt1:
    case scan::alt2:
    case scan::alt3:
        // The subtraction gives 0..2 for R1..R3 and relies on the three scan codes being
        // consecutive.
        if (ctx.pads.resistorsValid) takePadResistor(ctx, scanCode - scan::alt1);
        break;
    case scan::altC:
        if (finder.finderTarget < unsetValue) clearFinder(ctx);
        break;
    default: break;
    }
}

// Only the target row can be selected until a target exists.
void applyRowRules(FinderState& finder) {
    // This runs after each key, so a Down on an empty target, which moveRow takes to RA, is undone
    // before the next drawing.
    if (!isSet(finder.finderTarget)) finder.finderRow = FinderRow::target;
}

// The three rows as fields; with a pad resistor taken, the two boxes' figures.
void describeFinder(ParallelContext& ctx) {
    const FinderState& finder = ctx.finder;
    platform::ScreenDescription description;
    description.title = title;
    for (FinderRow row : {FinderRow::target, FinderRow::ra, FinderRow::rb}) {
        description.fields.push_back(describedField(ctx, rowLabel(finder, row), fieldColumn, screenRow(row), valueWidth,
                                                    row == finder.finderRow));
    }
    // The 18 cells after column 29 are 30..47: the lower limit drawn from column 30 and "to 10 GΩ"
    // drawn from 40. Both must be on the screen by now.
    description.limits = describedWords(shownText(ctx, 29, 14, 18));
    if (finder.savedBoxShown) describeFinderBoxes(ctx, description);
    publishDescription(ctx, std::move(description));
}

}  // namespace

void recomputeFinderPair(FinderState& finder) {
    engine::ResistanceResult result;
    // Once RB has been entered directly, a new RA changes the target too, not RB, until a new
    // target clears rbEntered. For example, target 50 with RA 100 gives RB 100; entering RB 300
    // then makes the target 100 * 300 / 400 = 75.
    if (finder.finderRow == FinderRow::ra && !finder.rbEntered) {
        result = engine::secondResistor(finder.finderTarget, finder.finderRa);
        finder.finderRb = result.ohms;
    } else {
        result = engine::pairResistance(finder.finderRa, finder.finderRb);
        finder.finderTarget = result.ohms;
    }
    failOnFault(result.fault);
}

void acceptFinderEntry(ParallelContext& ctx, uint8_t scanCode) {
    FinderState& finder = ctx.finder;
    finder.rowsStale = true;
    AcceptedEntry accepted = acceptField(ctx, fieldColumn, screenRow(finder.finderRow), finder.limits,
                                         [&finder] { finder.rowsStale = true; });
    if (!accepted.rejected) {
        finderValue(finder, finder.finderRow) = static_cast<double>(accepted.value);
        // Set before recomputeFinderPair is called, which reads the flag to choose the direction
        // of the calculation.
        if (finder.finderRow == FinderRow::rb) finder.rbEntered = true;
        if (finder.finderRow == FinderRow::target) {
            finder.rbEntered = false;
            if (scanCode != scan::down) finder.finderRow = FinderRow::ra;
            // The old pair belonged to the previous target. Removing the boxes as well makes
            // combinationReady false below, so S cannot store a typed target into the pad resistor
            // taken earlier.
            finder.finderRa = finder.finderRb = unsetValue;
            removeSavedValuesBoxes(ctx);
            ctx.entry.cursorColumn = cursorAfterRedraw;
        } else {
            recomputeFinderPair(finder);
        }
        // Reached only for an accepted entry; a rejected one leaves the values and this flag as
        // they were.
        finder.combinationReady = finder.savedBoxShown && (isSet(finder.finderRa) || isSet(finder.finderRb));
    }
    ctx.entry.fieldEdited = false;
}

void secondResistorFinder(ParallelContext& ctx) {
    FinderState& finder = ctx.finder;
    finder.limits.highest = highestValue;
    // The three values are kept from an earlier visit, but these flags are not: a pair still shown
    // cannot be stored until a pad resistor has been taken again.
    finder.savedBoxShown = finder.combinationReady = finder.padTransfer = finder.rbEntered = false;
    bool redraw = true;
    Key key;
    do {
        if (redraw) drawFinderScreen(ctx);
        if (finder.rowsStale || finder.finderShownRow != finder.finderRow || redraw) drawFinderRows(ctx);
        redraw = false;
        // Must run before the field is built, since the field receives a copy of the limits, and
        // before the description, which reads the limit from the screen.
        showLowerLimit(ctx);
        describeFinder(ctx);
        const uint8_t row = screenRow(finder.finderRow);
        waitForKey(ctx, static_cast<uint8_t>(fieldColumn + ctx.entry.cursorColumn), row);
        key = readKey(ctx);

        const uint8_t scanCode = key.scanCode;
        // The scan code is captured by value because acceptFinderEntry needs to know whether Down
        // ended the entry.
        const FieldScreen field = parallelToolField(
            ctx, row, finder.limits, [&ctx, scanCode] { acceptFinderEntry(ctx, scanCode); }, finder.rowsStale, redraw);

        handleTypedKey(ctx, key.character, field);
        // Only a capital S stores, and it is ignored while no combination is ready.
        if (key.character == 'S') {
            if (finder.combinationReady) storeCombination(ctx);
        } else if (key.extended()) {
            handleFinderExtendedKey(ctx, key.scanCode, field);
        }
        applyRowRules(finder);
    } while (key.character != keyChar::escape);
}
