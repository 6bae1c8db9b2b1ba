// The pad design screen: schematic, menu of eight entry rows, limits line and its keys.
#pragma once
#include "pads/padData.h"

void padsMenu(PadType padType);
void drawPadDiagram();
