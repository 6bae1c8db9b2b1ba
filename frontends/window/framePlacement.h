// Where the frame lies in the window: the largest whole scale that fits, centred.
#pragma once

// Where a frame of frameWidth x frameHeight lies in an output of outputWidth x outputHeight:
// the largest integer scale that fits (at least 1), centred.
struct FramePlacement {
    int x, y, width, height, scale;
};
FramePlacement placeFrame(int outputWidth, int outputHeight, int frameWidth, int frameHeight);
