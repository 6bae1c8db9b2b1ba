// Writing the frame as a PNG file (libpng); kept apart so that a build without libpng can still
// render frames.
#include <png.h>

#include <cstdio>

#include "frontends/common/frameImage.h"

// Writes the picture as an 8-bit RGB PNG through libpng, one converted row at a time, and returns
// false when opening, writing or closing fails.
bool writePng(const FrameImage& image, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to setjmp, which then returns nonzero, so later
    // failures also end in this cleanup. It is tested last because png_jmpbuf needs a `png` that
    // is not null.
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
            // 0x112233 becomes the bytes 0x11, 0x22, 0x33.
            line[static_cast<size_t>(x) * 3] = static_cast<png_byte>(rgb >> 16);
            line[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>(rgb >> 8);
            line[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(rgb);
        }
        png_write_row(png, line.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may be written only on closing, so a full disk can show up here.
    return std::fclose(file) == 0;
}
