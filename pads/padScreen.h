// The pad design screen: schematic, menu of eight entry rows, limits line and its keys.
#pragma once
#include <cstdint>

void padsMenu(uint8_t padType);
void drawPadDiagram();
