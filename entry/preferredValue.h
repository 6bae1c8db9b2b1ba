// The line that shows the closest 1 % or 5 % resistor to an entered value.
#pragma once
#include <cstdint>

#include "screen/screenState.h"

void findPreferredValue(ScreenContext& ctx, long double value, uint8_t row);
