// Rendering the frame in the current palette.
#include "frontends/common/frameImage.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/romFont.h"
#include "platform/video.h"

// Turns the machine's video state into 0xRRGGBB pixels. renderFrame takes the size from frameSize,
// allocates the picture and lets renderFrameInto draw it, with the 16 palette colours converted
// once per frame. redrawChangedRows instead updates a picture its caller keeps, with colours the
// caller supplies, and reads the graphics pixels whatever the mode is.
void frameSize(const platform::Video& video, int& width, int& height) {
    width = platform::screenWidth;
    height = video.mode == platform::graphicsMode ? platform::screenHeight : platform::textRows * 16;
}

void renderFrameInto(const platform::Video& video, uint32_t* rgb, int pitch) {
    std::array<uint32_t, 16> colours{};
    for (size_t i = 0; i < 16; ++i) colours[i] = platform::egaToRgb(video.palette[i]);
    auto at = [&](int x, int y) -> uint32_t& { return rgb[static_cast<ptrdiff_t>(y) * pitch + x]; };
    if (video.mode == platform::graphicsMode) {
        for (int y = 0; y < platform::screenHeight; ++y)
            for (int x = 0; x < platform::screenWidth; ++x)
                at(x, y) = colours[video.pixels[static_cast<size_t>(y * platform::screenWidth + x)] & 15];
        return;
    }
    for (int row = 0; row < platform::textRows; ++row)
        for (int column = 0; column < platform::textColumns; ++column) {
            const platform::TextCell& cell = video.text[static_cast<size_t>(row * platform::textColumns + column)];
            // The low four bits pick the text colour and bits 4 to 6 the background; bit 7 is left
            // out, so attribute 0x9F draws like 0x1F, colour 15 on colour 1.
            uint32_t foreground = colours[cell.attribute & 15], background = colours[(cell.attribute >> 4) & 7];
            for (int line = 0; line < 16; ++line) {
                uint8_t bits = platform::romFont8x16[cell.character * 16 + line];
                // The highest bit of a font byte is the leftmost pixel.
                for (int bit = 0; bit < 8; ++bit)
                    at(column * 8 + bit, row * 16 + line) = (bits & (0x80 >> bit)) ? foreground : background;
            }
        }
}

ChangedPixels redrawChangedRows(const platform::Video& video, const platform::FrameSeen& since, bool all,
                                const std::array<uint32_t, 16>& colours, uint32_t* rgb, int pitch) {
    ChangedPixels changed;
    for (int row = 0; row < platform::cellRows; ++row) {
        if (!all && !since.rowChanged(video, row)) continue;
        for (int y = row * 16; y < row * 16 + 16; ++y)
            for (int x = 0; x < platform::screenWidth; ++x) {
                uint32_t& pixel = rgb[static_cast<ptrdiff_t>(y) * pitch + x];
                uint32_t colour = colours[video.pixels[static_cast<size_t>(y * platform::screenWidth + x)] & 15];
                // The picture must still hold the last drawing, as the comparison is with it;
                // under `all` equal pixels count too, so the rectangle covers everything drawn.
                if (pixel == colour && !all) continue;
                pixel = colour;
                changed.left = std::min(changed.left, x);
                changed.right = std::max(changed.right, x);
                changed.top = std::min(changed.top, y);
                // y only grows, so the latest changed line is also the lowest.
                changed.bottom = y;
            }
    }
    return changed;
}

FrameImage renderFrame(const platform::Video& video) {
    FrameImage image;
    frameSize(video, image.width, image.height);
    image.border = platform::egaToRgb(video.border);
    image.rgb.resize(static_cast<size_t>(image.width * image.height));
    renderFrameInto(video, image.rgb.data(), image.width);
    return image;
}
