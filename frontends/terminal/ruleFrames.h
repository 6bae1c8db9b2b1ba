// Rectangles drawn in pixels outside any glyph (the title's rule frame) shown as box characters,
// for a display that has only character cells.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "frontends/common/screenText.h"

// Puts box characters (double ones for two nested rectangles) into the blank cells that a
// rectangle's outline passes through; other cells keep what they show.
void drawRuleFrames(const platform::Video& video, SeenScreen& seen);

// A cell that a rectangle's outline passes through, and the box character it shows.
struct RuleCell {
    size_t index;
    uint8_t code;
};

// drawRuleFrames for frame after frame: the outlines are looked for again only when the cells
// they can pass through, or the rows they lie in, changed.
class RuleFrameFinder {
public:
    void draw(const platform::Video& video, SeenScreen& seen);

private:
    std::optional<std::vector<RuleCell>> found;
    std::vector<bool> lastInked;
    platform::FrameSeen lastSeen;  // the frame the boxes were last given for
};
