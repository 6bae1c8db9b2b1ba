// The finder's two boxes after a pad resistor was taken: the current pad type's details on the
// right and the parallel pairs saved for it on the left.
#include <array>

#include "pads/recalculatePad.h"
#include "parallel/secondResistorFinder.h"
#include "screen/describe.h"
#include "screen/textScreen.h"

namespace {

// Rows 15..21.
constexpr std::array<const char*, 7> padDetailLabels{"Gen ", "Load", "Attn", "R1 =", "R2 =", "R3 =", "VSWR"};
constexpr std::array<const char*, 7> savedValueLabels{"R1a ", "R1b ", "R2a ", "R2b ", "R3a ", "R3b ", "Save"};

}  // namespace

void refreshPadDetails(ParallelContext& ctx, bool resistorStored) {
    // The finder's own typed entry must not be taken as a pad entry.
    ctx.entry.fieldEdited = false;
    PadRecalculation how;
    how.view = PadView::finderDetails;
    how.resistorStored = resistorStored;
    recalculatePad(ctx, how);
    PadState& pads = ctx.pads;
    drawText(ctx, 69, 14, padTypeName(pads.currentPad));
    drawText(ctx, 63, 14, padKindName(pads.matchingPad));
    drawText(ctx, 67, 21, matchTexts(pads, MatchSlot::input).vswr);
    if (!ctx.finder.combinationReady) return;
    const auto& pairs = pads.parallelPairs[indexOf(pads.currentPad)];
    for (int n = 0; n < 3; ++n) {
        const ParallelPairText& pair = pairs[static_cast<size_t>(n)];
        drawText(ctx, 8, static_cast<uint8_t>(15 + 2 * n), pair.ra);
        drawText(ctx, 8, static_cast<uint8_t>(16 + 2 * n), pair.rb);
    }
}

void drawSavedValuesBoxes(ParallelContext& ctx) {
    drawFrame(ctx, {61, 13, 77, 22});
    drawFrame(ctx, {2, 13, 18, 22});
    for (size_t i = 0; i < padDetailLabels.size(); ++i) {
        auto row = static_cast<uint8_t>(15 + i);
        drawText(ctx, 63, row, padDetailLabels[i]);
        drawText(ctx, 4, row, savedValueLabels[i]);
    }
    drawText(ctx, 4, 14, "Saved Values");
    drawText(ctx, 9, 21, "with \"S\"");
    refreshPadDetails(ctx);
    ctx.finder.savedBoxShown = true;
}

// The boxes' figures as their cells show them: the pad type and kind, its values, and the pairs.
void describeFinderBoxes(const ParallelContext& ctx, platform::ScreenDescription& description) {
    description.figures.push_back({"Pad", describedWords(shownText(ctx, 62, 14, 15))});
    for (size_t i = 0; i < padDetailLabels.size(); ++i) {
        auto row = static_cast<uint8_t>(15 + i);
        std::string value = describedWords(shownText(ctx, 66, row, 10));
        if (!value.empty()) description.figures.push_back({describedWords(padDetailLabels[i]), value});
    }
    for (size_t i = 0; i + 1 < savedValueLabels.size(); ++i) {
        auto row = static_cast<uint8_t>(15 + i);
        std::string value = describedWords(shownText(ctx, 7, row, 10));
        if (!value.empty()) description.figures.push_back({describedWords(savedValueLabels[i]), value});
    }
}
