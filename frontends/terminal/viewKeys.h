// The keys that move the terminal's view over a picture larger than the terminal: Ctrl with the
// cursor keys. The escape decoder tells them apart from the program's keys, the terminal host
// moves its view by them; no screen of the program uses them.
#pragma once
#include <cstddef>

// A view key moves the view by a row or by this many columns.
inline constexpr int viewColumnStep = 8;

struct ViewStep {
    int rows = 0, columns = 0;  // up and left negative
};

// A view key pressed, after `afterKeys` of the program's keys decoded with it.
struct ViewMove {
    ViewStep step;
    size_t afterKeys = 0;
};
