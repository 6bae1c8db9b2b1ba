// Palette and colour scheme: eight colour slots (10..17) turned into VGA palette values.
#pragma once
#include <array>
#include <cstdint>

#include "screen/screenState.h"

extern const std::array<uint8_t, 8> defaultColourSlots;
extern const std::array<uint8_t, 8> slotRegister;
extern const std::array<uint8_t, 16> backgroundPaletteValues;
extern const std::array<uint8_t, 16> foregroundPaletteValues;

void setPaletteRegister(ScreenContext& ctx, uint8_t paletteRegister, uint8_t value);
void applyPalette(ScreenContext& ctx);
void restoreDefaultColours(ScreenContext& ctx);
void commandLineColours(ScreenContext& ctx);
