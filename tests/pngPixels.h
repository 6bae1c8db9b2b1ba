// Reading a PNG file's pixels, for the tests of the icons.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PngPixels {
    unsigned width = 0, height = 0;
    std::vector<uint32_t> argb;  // row by row: alpha, red, green, blue from the top byte down
};

// The file's pixels, or none (width 0) when it cannot be read as a PNG.
PngPixels readPngPixels(const std::string& path);
