// Reading a frame back: the character a cell's pixels show, by its glyph. For the front-ends that
// show the screen as text (the terminal, the page's text, the dumps) and for tests; the program's
// own screens keep what they drew and never include this (the build checks it).
#pragma once
#include <array>
#include <cstdint>

#include "platform/video.h"

namespace platform {

// The lowest code whose ROM glyph has exactly these 16 lines (bit 7 leftmost); -1 when none has.
int romGlyphCode(const std::array<uint8_t, 16>& lines);

// INT 10h AH=08h: the character at the cursor cell, found from its pixels (0 when none matches).
uint8_t readCharacterAtCursor(const Video& video);

}  // namespace platform
