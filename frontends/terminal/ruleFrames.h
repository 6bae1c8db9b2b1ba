// Rectangles drawn in pixels outside any glyph (the title's rule frame) shown as box characters,
// for a display that has only character cells.
#pragma once
#include "frontends/common/screenText.h"

namespace platform {
struct Video;
}

// Puts box characters (double ones for two nested rectangles) into the blank cells that a
// rectangle's outline passes through; other cells keep what they show.
void drawRuleFrames(const platform::Video& video, SeenScreen& seen);
