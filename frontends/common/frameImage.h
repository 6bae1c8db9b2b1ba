// The frame as a picture: 24-bit RGB pixels in the current palette, and PNG files of it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/video.h"

struct FrameImage {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, row by row
    uint32_t border = 0;        // the overscan colour
};

// Text mode shows as 640 x 400 (80 x 25 cells of 8 x 16), graphics mode as 640 x 480.
FrameImage renderFrame(const platform::Video& video);

// The size renderFrame gives the frame, and the frame drawn into `rgb` (0xRRGGBB) with `pitch`
// pixels from one row to the next, for a caller that has a picture buffer of its own.
void frameSize(const platform::Video& video, int& width, int& height);
void renderFrameInto(const platform::Video& video, uint32_t* rgb, int pitch);

// The pixels that took another colour: their bounding rectangle, none when `bottom` < `top`.
struct ChangedPixels {
    int left = platform::screenWidth, top = platform::screenHeight, right = -1, bottom = -1;
    bool any() const { return bottom >= top; }
};

// Draws into `rgb` (`pitch` pixels from one row to the next) the rows of cells of the graphics
// frame that changed since `since`, or all of them when `all`, palette index i as colours[i];
// tells which pixels took another colour (all of them when `all`).
ChangedPixels redrawChangedRows(const platform::Video& video, const platform::FrameSeen& since, bool all,
                                const std::array<uint32_t, 16>& colours, uint32_t* rgb, int pitch);

bool writePng(const FrameImage& image, const std::string& path);
