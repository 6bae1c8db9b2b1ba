// The finder's two boxes after a pad resistor was taken: the current pad type's details on the
// right and the parallel pairs saved for it on the left.
#include <array>

#include "entry/entryState.h"
#include "pads/padData.h"
#include "pads/recalculatePad.h"
#include "parallel/secondResistorFinder.h"
#include "screen/textScreen.h"

namespace {

// Rows 15..21.
constexpr std::array<const char*, 7> padDetailLabels{"Gen ", "Load", "Attn", "R1 =", "R2 =", "R3 =", "VSWR"};
constexpr std::array<const char*, 7> savedValueLabels{"R1a ", "R1b ", "R2a ", "R2b ", "R3a ", "R3b ", "Save"};

}  // namespace

void refreshPadDetails(bool resistorStored) {
    // The finder's own typed entry must not be taken as a pad entry.
    entry.fieldEdited = false;
    PadRecalculation how;
    how.view = PadView::finderDetails;
    how.resistorStored = resistorStored;
    recalculatePad(how);
    drawText(69, 14, padTypeName(padState.currentPad));
    drawText(63, 14, padKindName(padState.matchingPad));
    drawText(67, 21, matchTexts(MatchSlot::input).vswr);
    if (!finderState.combinationReady) return;
    const auto& pairs = padState.parallelPairs[indexOf(padState.currentPad)];
    for (int n = 0; n < 3; ++n) {
        const ParallelPairText& pair = pairs[static_cast<size_t>(n)];
        drawText(8, static_cast<uint8_t>(15 + 2 * n), pair.ra);
        drawText(8, static_cast<uint8_t>(16 + 2 * n), pair.rb);
    }
}

void drawSavedValuesBoxes() {
    drawFrame({61, 13, 77, 22});
    drawFrame({2, 13, 18, 22});
    for (size_t i = 0; i < padDetailLabels.size(); ++i) {
        auto row = static_cast<uint8_t>(15 + i);
        drawText(63, row, padDetailLabels[i]);
        drawText(4, row, savedValueLabels[i]);
    }
    drawText(4, 14, "Saved Values");
    drawText(9, 21, "with \"S\"");
    refreshPadDetails();
    finderState.savedBoxShown = true;
}
