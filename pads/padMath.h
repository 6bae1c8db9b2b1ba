// The pad designer's use of the engine: designs, minimum loss and linking stored into the pad
// records and their texts.
#pragma once
#include "engine/match.h"
#include "pads/padData.h"

// Redesigns pad `type` from its impedances and attenuation, the attenuation raised to the pad's
// minimum loss (so that no resistor comes out negative) and lowered to 126.05 dB.
void synthesizePad(PadState& pads, PadType type);
// Designs pad `type` for exactly its attenuation, as a level entry asks; only a design that
// cannot be built falls back to synthesizePad.
void synthesizePadForLevels(PadState& pads, PadType type);
// The minimum loss of the current pad's impedances: the attenuation's lower limit, the
// source-to-load match texts and whether it is a matching pad. The attenuation is left alone.
void applyMinimumLoss(PadState& pads);
// The other pad types take the impedances (and with `withAttenuation` the attenuation) of the
// source pad and are synthesised.
void linkPads(PadState& pads, PadType sourcePad, bool withAttenuation);
// Stores the three texts of a match slot and the last Rho.
void storeMatch(PadState& pads, MatchSlot slot, const engine::MatchFigures& figures);
