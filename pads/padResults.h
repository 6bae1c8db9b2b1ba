// The display half of the pad recalculation: the values beside the schematic, the results panel
// and the values of the menu rows.
#pragma once
#include "pads/recalculatePad.h"

// Results panel, resistor values and levels of the current pad on the pad design screen.
void drawPadResults(PadContext& ctx);
// The menu values: rows 9..16 at column 66 on the pad screen, or the first six values at column
// 67 from row 15 in the second-resistor finder's pad-details box.
void drawMenuValues(PadContext& ctx, PadView view);
