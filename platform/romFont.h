// The machine's ROM font: 256 glyphs of 8 x 16 pixels in code page 437 order, and what each
// code looks like in Unicode (for screen dumps and the terminal).
#pragma once
#include <array>
#include <cstdint>

namespace platform {

extern const uint8_t romFont8x16[256 * 16];  // byte g*16+j is line j of glyph g, bit 7 leftmost
extern const uint16_t cp437Unicode[256];     // code page 437 code -> the Unicode character shown

}  // namespace platform
