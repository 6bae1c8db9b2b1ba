// The pad design screen: schematic, menu of eight entry rows, limits line and its keys.
#pragma once
#include "pads/padData.h"

void padsMenu(PadContext& ctx, PadType padType);
void drawPadDiagram(PadContext& ctx);
