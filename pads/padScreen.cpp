// The pad design screen: frame, schematic, menu of eight entry rows, limits line, banners and the
// key loop with the screen's own function keys.
#include "pads/padScreen.h"

#include <array>
#include <string>

#include "engine/formatValue.h"
#include "entry/entryState.h"
#include "entry/fieldEditor.h"
#include "entry/textFileWriter.h"
#include "help/helpViewer.h"
#include "pads/padData.h"
#include "pads/padMath.h"
#include "pads/padSave.h"
#include "pads/recalculatePad.h"
#include "screen/banner.h"
#include "screen/cp437.h"
#include "screen/keys.h"
#include "screen/textScreen.h"

namespace {

constexpr uint8_t padFieldColumn = 65, limitsRow = 18;
constexpr int16_t cursorAfterRedraw = 3;

constexpr std::array<const char*, 8> menuLabels = {" Source ohms", "   Load ohms", " Attenuation", " Value of R1",
                                                   " Value of R2", " Value of R3", "Source level", "  Load level"};

struct DiagramText {
    uint8_t column, row;
    const char* text;
};

constexpr DiagramText teeDiagram[] = {
    {11, 8, "┌────────┐       ┌────────┐"},
    {7, 9, "0───┤   R1   ├───┬───┤   R3   ├───0"},
    {11, 10, "└────────┘ ┌─┴─┐ └────────┘"},
    {13, 11, "         │   │         "},
    {13, 12, "         │ R │         "},
    {13, 13, "         │ 2 │         "},
    {13, 14, "         │   │         "},
    {13, 15, "         └─┬─┘         "},
    {7, 16, "0────────────────┴────────────────0"},
};

constexpr DiagramText piDiagram[] = {
    {11, 8, "        ┌─────────┐        "},
    {7, 9, "0───────┬───┤   R2    ├───┬───────0"},
    {11, 10, "  ┌─┴─┐ └─────────┘ ┌─┴─┐  "},
    {13, 11, "│   │             │   │"},
    {31, 12, "│ R │"},
    {13, 13, "│ 1 │"},
    {13, 12, "│ R │"},
    {31, 13, "│ 3 │"},
    {13, 14, "│   │"},
    {31, 14, "│   │"},
    {13, 15, "└─┬─┘             └─┬─┘"},
    {7, 16, "0───────┴─────────────────┴───────0"},
};

constexpr DiagramText balancedLowerArm[] = {
    {19, 15, "┌─────────┐"},
    {19, 16, "┤ R4 = R2 ├"},
    {19, 17, "└─────────┘"},
};

template <size_t count>
void drawDiagramTexts(const DiagramText (&texts)[count]) {
    for (const DiagramText& item : texts) drawText(item.column, item.row, cp437(item.text));
}

PadRecord& pad() {
    return currentRecord();
}

// Steps of the full drawing that Alt+C repeats: results area, help line, cursor, recalculation.
void resetResultsArea() {
    clearWindow(0, {0, 20, 55, 27});
    drawText(52, 20, cp437("Use ←↑↓→ 0-9 EGMkmnpu Esc "));
    entry.cursorColumn = cursorAfterRedraw;
    recalculatePad();
}

void drawMenuRows() {
    for (int n = 0; n < padRowCount; ++n) {
        auto row = static_cast<PadRow>(n);
        writeColourText(54, screenRowOf(row), row == padState.currentRow ? barColour : 15, menuLabels[indexOf(row)]);
    }
    padState.padsShownRow = padState.currentRow;
}

// The limits of the selected row as shown, read back so that the limits in force are those the
// user sees, at the precision shown.
void drawLimits() {
    const ValueLimits& limits = rowLimits(padState.currentRow);
    uint8_t unit = fieldUnit(fieldOf(padState.currentRow));
    const engine::FormatOptions options = valueTextOptions();
    drawText(55, limitsRow, engine::formatValue(limits.lowest, unit, options));
    drawText(65, limitsRow, "to");
    drawText(67, limitsRow, engine::formatValue(limits.highest, unit, options));
    padState.shownLimits = {static_cast<double>(readFieldCells(55, limitsRow)),
                            static_cast<double>(readFieldCells(67, limitsRow))};
}

void applyZoPreset(size_t preset) {
    entry.fieldEdited = false;
    pad().sourceOhms = pad().loadOhms = zoPresets[preset];
    if (isImpedanceRow(padState.currentRow)) padState.currentRow = PadRow::attenuation;
    if (padState.zoLinked) {
        clearParallelPairs();
        linkPads(padState.currentPad, false);
    }
    applyMinimumLoss();
    padState.clearPadParallels = true;
    PadRecalculation how;
    how.zoPreset = true;
    recalculatePad(how);
}

void toggleLink() {
    padState.zoLinked = !padState.zoLinked;
    if (padState.zoLinked) {
        clearParallelPairs();
        synthesizePad(padState.currentPad);
        padState.initOtherPads = true;
    }
    applyMinimumLoss();
    padState.clearPadParallels = true;
    recalculatePad();
}

PadType nextPadType(PadType type, int step) {
    int index = (static_cast<int>(indexOf(type)) + step + 3) % 3;
    return allPadTypes[static_cast<size_t>(index)];
}

void changePadType(int step) {
    takePendingPadEntry();
    padState.currentPad = nextPadType(padState.currentPad, step);
    drawPadDiagram();
    recalculatePad();
}

void moveRow(int step) {
    int row = static_cast<int>(padState.currentRow) + step;
    padState.currentRow = static_cast<PadRow>((row + padRowCount) % padRowCount);
}

// The screen's own extended keys. False when the row rules are to be skipped in this pass.
bool handlePadKey(uint8_t scanCode) {
    switch (scanCode) {
    case scan::f2:
        padState.levelsInVolts = !padState.levelsInVolts;
        recalculatePad();
        break;
    case scan::f4:
        if (padState.resistorsValid) showStatus(savePadDesign());
        break;
    case scan::f5: applyZoPreset(0); break;
    case scan::f6: applyZoPreset(1); break;
    case scan::f7: applyZoPreset(2); break;
    case scan::f8:
        if (!padState.impedancesValid) break;
        pad().attenuationDb = rowLimits(PadRow::attenuation).lowest;
        synthesizePad(padState.currentPad);
        padState.clearPadParallels = true;
        recalculatePad();
        break;
    case scan::f10:
        if (padState.impedancesValid && padState.resistorsValid) toggleLink();
        break;
    case scan::up:
    case scan::down:
        takePendingPadEntry();
        entry.cursorColumn = cursorAfterRedraw;
        moveRow(scanCode == scan::up ? -1 : 1);
        break;
    case scan::pageUp: changePadType(-1); break;
    case scan::pageDown: changePadType(1); break;
    case scan::altC:
        if (!padState.impedancesValid) break;
        resetAllPads();
        padState.currentRow = PadRow::sourceOhms;
        resetResultsArea();
        return false;
    default: break;
    }
    return true;
}

// Until both impedances are entered only their two rows can be selected.
void applyRowRules() {
    if (!padState.impedancesValid) padState.currentRow = static_cast<PadRow>(indexOf(padState.currentRow) & 1);
}

}  // namespace

void drawPadDiagram() {
    drawText(2, 11, "SOURCE");
    drawText(41, 11, "LOAD");
    if (padState.currentPad == PadType::tee) {
        clearWindow(0, {20, 6, 30, 7});
        drawDiagramTexts(teeDiagram);
        clearWindow(0, {11, 17, 39, 18});
        return;
    }
    clearWindow(0, {12, 6, 37, 7});
    clearWindow(0, {19, 12, 30, 18});
    drawDiagramTexts(piDiagram);
    if (padState.currentPad == PadType::balanced) drawDiagramTexts(balancedLowerArm);
}

void padsMenu(PadType type) {
    padState.currentPad = type;
    bool redraw = true;
    Key key;
    do {
        if (redraw) {
            drawFrame({52, 8, 77, 17});
            writeColourText(59, 7, barColour, " Pads Menu ");
            drawPadDiagram();
            resetResultsArea();
        }
        if (padState.padsShownRow != padState.currentRow || redraw) drawMenuRows();
        redraw = false;
        drawLimits();
        drawBanner(9, 2, 0, "PAD DESIGN");
        drawBanner(5, 2, 0, padTypeCode(padState.currentPad));
        drawText(54, 10, padState.zoLinked ? "*" : " ");
        const uint8_t row = screenRowOf(padState.currentRow);
        waitForKey(static_cast<uint8_t>(padFieldColumn + entry.cursorColumn), row);
        key = readKey();

        FieldScreen field;
        field.fieldColumn = padFieldColumn;
        field.row = row;
        field.takesPrefixLetters = padState.currentRow != PadRow::attenuation;
        field.limits = padState.shownLimits;
        field.takeEntry = [] { recalculatePad(); };
        field.redrawAfterRejection = [] { recalculatePad(); };
        field.openHelp = [&redraw] {
            takePendingPadEntry();
            helpViewer();
            redraw = true;
        };
        if (isResistorRow(padState.currentRow)) field.preferredValueRow = 27;

        handleTypedKey(key.character, field);
        bool rowRules = true;
        if (key.extended()) {
            handleEditKey(key.scanCode, field);
            rowRules = handlePadKey(key.scanCode);
        }
        if (rowRules) applyRowRules();
    } while (key.character != keyChar::escape);
}
