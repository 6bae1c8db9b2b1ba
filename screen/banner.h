// Large letters: each character enlarged to 2 x 2 cells, and the main menu's double rule frame.
#pragma once
#include <cstdint>
#include <string>

#include "screen/screenState.h"

void drawBanner(ScreenContext& ctx, uint8_t x, uint8_t row, uint8_t shift, const std::string& text);
void drawBannerRules(ScreenContext& ctx);

// The 8-bit value with every bit of the 4-bit value doubled (b3 b3 b2 b2 b1 b1 b0 b0).
uint8_t widenNibble(uint8_t nibble);
