// The pad design screen: frame, schematic, menu of eight entry rows, limits line, banners and the
// key loop with the screen's own function keys.
#include "pads/padScreen.h"

#include <array>
#include <string>

#include "entry/entryState.h"
#include "entry/fieldEditor.h"
#include "entry/formatValue.h"
#include "pads/padData.h"
#include "pads/padMath.h"
#include "pads/padSave.h"
#include "pads/recalculatePad.h"
#include "screen/banner.h"
#include "screen/cp437.h"
#include "screen/keys.h"
#include "screen/screenState.h"
#include "screen/textScreen.h"
#include "shell/shellState.h"

namespace {

constexpr uint8_t padFieldColumn = 65, limitsRow = 18;

constexpr std::array<const char*, 8> menuLabels = {" Source ohms", "   Load ohms", " Attenuation",
                                                   " Value of R1", " Value of R2", " Value of R3",
                                                   "Source level", "  Load level"};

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

PadRecord& pad() { return currentRecord(); }
auto padType() { return static_cast<uint8_t>(padState.currentPad); }

// Steps of the full drawing that Alt+C repeats: results area, help line, cursor, recalculation.
void resetResultsArea() {
    clearWindow(0, 0, 20, 55, 27);
    drawText(52, 20, cp437("Use ←↑↓→ 0-9 EGMkmnpu Esc "));
    entry.cursorColumn = 3;
    recalculatePad();
}

void drawMenuRows() {
    for (int r = 9; r <= 16; ++r)
        writeColourText(54, static_cast<uint8_t>(r), r == padState.currentRow ? barColour : 15,
                        menuLabels[static_cast<size_t>(r - 9)]);
    padState.padsShownRow = padState.currentRow;
}

// The limits of the selected row as shown, read back so that the limits in force are those the
// user sees, at the precision shown.
void drawLimits() {
    size_t row = static_cast<size_t>(padState.currentRow);
    uint8_t unit = padState.fieldUnit[row - 9];
    drawText(55, limitsRow, formatValue(padState.rowMin[row], unit));
    drawText(65, limitsRow, "to");
    drawText(67, limitsRow, formatValue(padState.rowMax[row], unit));
    acceptField(55, limitsRow);
    padState.work.fieldMin = static_cast<double>(entry.enteredValue);
    acceptField(67, limitsRow);
    padState.work.fieldMax = static_cast<double>(entry.enteredValue);
}

void applyZoPreset(int preset) {
    shell.fieldEdited = 0;
    pad().sourceOhms = pad().loadOhms = zoPresets[preset];
    if (padState.currentRow == 9 || padState.currentRow == 10) padState.currentRow = 11;
    if (padState.zoLinked) {
        clearParallelValues(1, 18);
        linkPads(padType(), 0);
    }
    applyMinimumLoss();
    padState.clearPadParallels = 1;
    recalculatePad();
}

void toggleLink() {
    padState.zoLinked = padState.zoLinked ? 0 : 1;
    if (padState.zoLinked) {
        clearParallelValues(1, 18);
        synthesizePad(padType());
        padState.initOtherPads = 1;
    }
    applyMinimumLoss();
    padState.clearPadParallels = 1;
    recalculatePad();
}

void changePadType(int step) {
    if (shell.fieldEdited) recalculatePad();
    padState.currentPad = static_cast<int16_t>(padState.currentPad + step);
    if (padState.currentPad > 3) padState.currentPad = 1;
    if (padState.currentPad < 1) padState.currentPad = 3;
    drawPadDiagram();
    recalculatePad();
}

// The screen's own extended keys. False when the row wrap is to be skipped in this pass.
bool handlePadKey(uint8_t scanCode) {
    switch (scanCode) {
    case scan::f2:
        padState.levelsInVolts = padState.levelsInVolts ? 0 : 1;
        recalculatePad();
        break;
    case scan::f4:
        if (padState.resistorsValid) savePadDesign();
        break;
    case scan::f5: applyZoPreset(0); break;
    case scan::f6: applyZoPreset(1); break;
    case scan::f7: applyZoPreset(2); break;
    case scan::f8:
        if (!padState.impedancesValid) break;
        pad().attenuationDb = padState.rowMin[11];
        synthesizePad(padType());
        padState.clearPadParallels = 1;
        recalculatePad();
        break;
    case scan::f10:
        if (padState.impedancesValid && padState.resistorsValid) toggleLink();
        break;
    case scan::up:
    case scan::down:
        if (shell.fieldEdited) recalculatePad();
        entry.cursorColumn = 3;
        padState.currentRow =
            static_cast<int16_t>(padState.currentRow + (scanCode == scan::up ? -1 : 1));
        break;
    case scan::pageUp: changePadType(-1); break;
    case scan::pageDown: changePadType(1); break;
    case scan::altC:
        if (!padState.impedancesValid) break;
        resetAllPads();
        padState.currentRow = 9;
        resetResultsArea();
        return false;
    default: break;
    }
    return true;
}

}  // namespace

void drawPadDiagram() {
    padState.padSlotBase = static_cast<int16_t>(3 * (padState.currentPad - 1));
    drawText(2, 11, "SOURCE");
    drawText(41, 11, "LOAD");
    if (padState.currentPad == teePad) {
        clearWindow(0, 20, 6, 30, 7);
        drawDiagramTexts(teeDiagram);
        clearWindow(0, 11, 17, 39, 18);
        return;
    }
    clearWindow(0, 12, 6, 37, 7);
    clearWindow(0, 19, 12, 30, 18);
    drawDiagramTexts(piDiagram);
    if (padState.currentPad == balancedPad) drawDiagramTexts(balancedLowerArm);
}

void padsMenu(uint8_t type) {
    padState.currentPad = type;
    shell.outsidePadsMenu = 0;
    do {
        if (shell.redrawScreen) {
            drawFrame(52, 8, 77, 17);
            writeColourText(59, 7, barColour, " Pads Menu ");
            drawPadDiagram();
            resetResultsArea();
        }
        if (padState.padsShownRow != padState.currentRow || shell.redrawScreen) drawMenuRows();
        shell.redrawScreen = 0;
        drawLimits();
        drawBanner(9, 2, 0, "PAD DESIGN");
        drawBanner(5, 2, 0, padTypeCodes[padState.currentPad]);
        showStatus();
        drawText(54, 10, padState.zoLinked ? "*" : " ");
        waitForKey(static_cast<uint8_t>(padFieldColumn + entry.cursorColumn),
                   static_cast<uint8_t>(padState.currentRow));
        shell.lastKey = readKey();
        handleTypedKey(padFieldColumn, static_cast<uint8_t>(padState.currentRow),
                       ScreenKind::padDesign);
        bool wrapRow = true;
        if (isExtendedKey(shell.lastKey)) {
            handleEditKey(screen.lastScanCode, padFieldColumn,
                          static_cast<uint8_t>(padState.currentRow));
            wrapRow = handlePadKey(screen.lastScanCode);
        }
        if (wrapRow) {
            int mask = padState.impedancesValid ? 7 : 1;
            padState.currentRow = static_cast<int16_t>(9 + ((padState.currentRow - 9) & mask));
        }
    } while (shell.lastKey != keyChar::escape);
}
