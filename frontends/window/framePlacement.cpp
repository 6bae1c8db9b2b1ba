// The frame's place in the window.
#include "frontends/window/framePlacement.h"

#include <algorithm>

FramePlacement placeFrame(int outputWidth, int outputHeight, int frameWidth, int frameHeight) {
    int scale = std::max(1, std::min(outputWidth / frameWidth, outputHeight / frameHeight));
    int width = frameWidth * scale, height = frameHeight * scale;
    // In an output smaller than the frame the scale stays 1 and the offsets turn negative: 640 x
    // 480 in 600 x 400 gives x = -20, y = -40.
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height, scale};
}
