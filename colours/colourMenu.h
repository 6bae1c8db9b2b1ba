// The colour menu: live editing of the six user colour slots.
#pragma once
#include <cstdint>

#include "screen/screenState.h"

struct ColourMenuState {
    int16_t colourMenuRow = 12;
};

void colourMenu(ScreenContext& ctx, ColourMenuState& menu);
