// The pictures the icon tool works on: RGBA pixels, row by row.
#pragma once
#include <cstddef>
#include <vector>

struct Pixel {
    int red = 0, green = 0, blue = 0, alpha = 255;
    bool operator==(const Pixel&) const = default;
};

constexpr Pixel transparent{0, 0, 0, 0};

struct Picture {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;
    Pixel& at(int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; }
    const Pixel& at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};
