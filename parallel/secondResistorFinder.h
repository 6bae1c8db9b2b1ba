// The second-resistor finder: the resistor RB that in parallel with RA gives a target RX, the
// target taken from a pad resistor, and the pair stored back into the pad design.
#pragma once
#include <cstdint>

#include "parallel/parallelContext.h"
#include "platform/description.h"

void secondResistorFinder(ParallelContext& ctx);
void acceptFinderEntry(ParallelContext& ctx, uint8_t scanCode);
// The arithmetic of an accepted RA or RB: RB from the target and RA, or the target as RA par RB.
void recomputeFinderPair(FinderState& finder);
// The pad-details box: the current pad recalculated and its saved pairs. `resistorStored`: a
// resistor of the pad was just replaced by a pair.
void refreshPadDetails(ParallelContext& ctx, bool resistorStored = false);
void drawSavedValuesBoxes(ParallelContext& ctx);
// The boxes' figures, added to the finder's description while they are shown.
void describeFinderBoxes(const ParallelContext& ctx, platform::ScreenDescription& description);
