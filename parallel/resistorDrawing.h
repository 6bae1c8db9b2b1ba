// The drawing of one vertical resistor between two bus lines, shared by both parallel tools.
#pragma once
#include <cstdint>

#include "screen/screenState.h"

// One vertical resistor with its bus-line stubs at column 63 - offset, rows 7..12.
void drawResistorStub(ScreenContext& ctx, int16_t offset, char label);
