// What the pad design screen shows, for the description the machine hands its host.
#pragma once
#include "pads/padData.h"

// Records the pad screen as drawn: its title, the eight menu rows as fields, the limits line and
// the figures of the design.
void describePadScreen(PadContext& ctx);
