// The finder's two boxes after a pad resistor was taken: the current pad type's details on the
// right and the parallel pairs saved for it on the left.
#include <array>

#include "pads/padData.h"
#include "pads/recalculatePad.h"
#include "parallel/secondResistorFinder.h"
#include "screen/cp437.h"
#include "screen/textScreen.h"
#include "shell/shellState.h"

namespace {

// Rows 15..21.
constexpr std::array<const char*, 7> padDetailLabels{"Gen ", "Load", "Attn", "R1 =", "R2 =", "R3 =", "VSWR"};
constexpr std::array<const char*, 7> savedValueLabels{"R1a ", "R1b ", "R2a ", "R2b ", "R3a ", "R3b ", "Save"};
constexpr uint8_t inputMatchSlot = 23, vswrText = 1;

}  // namespace

void refreshPadDetails() {
    // The finder's own typed entry must not be taken as a pad entry.
    shell.fieldEdited = 0;
    recalculatePad();
    drawText(69, 14, padTypeNames[padState.currentPad]);
    drawText(63, 14, padKindNames[padState.matchingPad & 1]);
    drawText(67, 21, padState.matchText[inputMatchSlot][vswrText]);
    if (finderState.combinationReady == 0) return;
    for (int n = 1; n <= 3; ++n) {
        auto slot = static_cast<size_t>(3 * (padState.currentPad - 1) + n);
        drawText(8, static_cast<uint8_t>(13 + 2 * n), padState.valueText[slot]);
        drawText(8, static_cast<uint8_t>(14 + 2 * n), padState.valueText[slot + 9]);
    }
}

void drawSavedValuesBoxes() {
    drawFrame(61, 13, 77, 22);
    drawFrame(2, 13, 18, 22);
    for (size_t i = 0; i < padDetailLabels.size(); ++i) {
        auto row = static_cast<uint8_t>(15 + i);
        drawText(63, row, padDetailLabels[i]);
        drawText(4, row, savedValueLabels[i]);
    }
    drawText(4, 14, "Saved Values");
    drawText(9, 21, "with \"S\"");
    refreshPadDetails();
    finderState.savedBoxShown = 1;
}
