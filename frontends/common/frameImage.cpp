// Rendering the frame in the current palette, and writing it as PNG (libpng).
#include "frontends/common/frameImage.h"

#include <png.h>

#include <array>
#include <cstdio>

#include "platform/romFont.h"
#include "platform/video.h"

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
            uint32_t foreground = colours[cell.attribute & 15], background = colours[(cell.attribute >> 4) & 7];
            for (int line = 0; line < 16; ++line) {
                uint8_t bits = platform::romFont8x16[cell.character * 16 + line];
                for (int bit = 0; bit < 8; ++bit)
                    at(column * 8 + bit, row * 16 + line) = (bits & (0x80 >> bit)) ? foreground : background;
            }
        }
}

FrameImage renderFrame(const platform::Video& video) {
    FrameImage image;
    frameSize(video, image.width, image.height);
    image.border = platform::egaToRgb(video.border);
    image.rgb.resize(static_cast<size_t>(image.width * image.height));
    renderFrameInto(video, image.rgb.data(), image.width);
    return image;
}

bool writePng(const FrameImage& image, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> line(static_cast<size_t>(image.width) * 3);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            uint32_t rgb = image.rgb[static_cast<size_t>(y * image.width + x)];
            line[static_cast<size_t>(x) * 3] = static_cast<png_byte>(rgb >> 16);
            line[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>(rgb >> 8);
            line[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(rgb);
        }
        png_write_row(png, line.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}
