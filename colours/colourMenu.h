// The colour menu: live editing of the six user colour slots.
#pragma once
#include <cstdint>

struct ColourMenuState {
    int16_t colourMenuRow = 12;
};
extern ColourMenuState colourMenuState;

void colourMenu();
