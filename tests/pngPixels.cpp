// Reading a PNG file's pixels with libpng's simplified interface.
#include "tests/pngPixels.h"

#include <png.h>

// Decodes a PNG into packed 32-bit values, with libpng converting whatever layout the file has; a
// failure in either libpng step returns the still empty result.
PngPixels readPngPixels(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    PngPixels pixels;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return pixels;
    // The first call stores the file's own format here, and PNG_IMAGE_SIZE depends on it.
    image.format = PNG_FORMAT_ARGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) return pixels;
    pixels.width = image.width;
    pixels.height = image.height;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4)
        pixels.argb.push_back(uint32_t{bytes[i]} << 24 | uint32_t{bytes[i + 1]} << 16 | uint32_t{bytes[i + 2]} << 8 |
                              bytes[i + 3]);
    return pixels;
}
