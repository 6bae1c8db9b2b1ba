// Draws the desktop icon from the program's own main-menu banner: the framed middle word ("PAD")
// cut out of a headless screenshot, on a transparent square, as PNGs of the hicolor sizes; the
// smallest sizes are drawn pixel by pixel in the banner's colours (packaging/smallIcon.cpp).
// Usage: mirdanox_icons [--window-icon=SIZE:FILE.cpp] MAIN_MENU.png OUTPUT_DIRECTORY SIZE...
//   writes OUTPUT_DIRECTORY/SIZExSIZE/apps/mirdanox.png for each SIZE, and with --window-icon the
//   icon of SIZE (one of the SIZEs) as a C++ source of the window front-end (windowIcon.h).
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "packaging/iconPicture.h"
#include "packaging/smallIcon.h"

namespace {

// The icon is drawn on a square this wide, then scaled: the hicolor sizes 16, 32, 128 and 256 are
// whole fractions or multiples of it, so they keep the banner's pixels sharp.
constexpr int masterSize = 64;
// How much of each end of the frame is kept: both of its rules and the gap inside them.
constexpr int frameEnd = 8;
// The middle word: three banner letters of 16 pixels.
constexpr int wordWidth = 48;

std::optional<Picture> readPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) return std::nullopt;
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.pixels.resize(static_cast<size_t>(picture.width * picture.height));
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = {bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2], 255};
    return picture;
}

bool writePng(const Picture& picture, const std::filesystem::path& path) {
    std::vector<png_byte> bytes;
    bytes.reserve(picture.pixels.size() * 4);
    for (const Pixel& pixel : picture.pixels)
        for (int channel : {pixel.red, pixel.green, pixel.blue, pixel.alpha})
            bytes.push_back(static_cast<png_byte>(channel));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

// The banner's outer frame: the longest run of non-background pixels on one line near the top of
// the screen is its top rule; the bottom rule is the last line below it with the same run.
struct Frame {
    int left = 0, right = 0, top = 0, bottom = 0;
};

std::optional<Frame> findBannerFrame(const Picture& screen) {
    const Pixel background = screen.at(0, 0);
    Frame frame;
    int longest = 0;
    int searchHeight = std::min(screen.height, 100);
    for (int y = 0; y < searchHeight; ++y)
        for (int x = 0; x < screen.width;) {
            int start = x;
            while (x < screen.width && !(screen.at(x, y) == background)) ++x;
            if (x - start > longest) {
                longest = x - start;
                frame = {start, x - 1, y, y};
            }
            if (x == start) ++x;
        }
    if (longest < wordWidth + 2 * frameEnd) return std::nullopt;
    for (int y = frame.top + 1; y < searchHeight; ++y) {
        bool sameRun = true;
        for (int x = frame.left; x <= frame.right && sameRun; ++x) sameRun = !(screen.at(x, y) == background);
        if (sameRun) frame.bottom = y;
    }
    // The rules have rounded corners: the sides may stand further out than the top rule.
    auto columnDrawn = [&](int x) {
        for (int y = frame.top; y <= frame.bottom; ++y)
            if (!(screen.at(x, y) == background)) return true;
        return false;
    };
    while (frame.left > 0 && columnDrawn(frame.left - 1)) --frame.left;
    while (frame.right + 1 < screen.width && columnDrawn(frame.right + 1)) ++frame.right;
    if (frame.bottom - frame.top + 1 > masterSize) return std::nullopt;
    return frame;
}

// Both ends of the frame and the middle word between them; what lies outside the frame's outer
// rule (above, below and at the rounded corners) is transparent.
Picture drawMaster(const Picture& screen, const Frame& frame) {
    const Pixel background = screen.at(0, 0);
    Picture master{masterSize, masterSize, {}};
    master.pixels.assign(static_cast<size_t>(masterSize * masterSize), transparent);
    int height = frame.bottom - frame.top + 1;
    int top = (masterSize - height) / 2;
    int wordLeft = (frame.left + frame.right + 1) / 2 - wordWidth / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < masterSize; ++x) {
            int from = x < frameEnd               ? frame.left + x
                       : x < frameEnd + wordWidth ? wordLeft + x - frameEnd
                                                  : frame.right - (masterSize - 1 - x);
            master.at(x, top + y) = screen.at(from, frame.top + y);
        }
    for (int y = top; y < top + height; ++y) {
        for (int x = 0; x < masterSize && master.at(x, y) == background; ++x) master.at(x, y).alpha = 0;
        for (int x = masterSize - 1; x >= 0 && master.at(x, y) == background; --x) master.at(x, y).alpha = 0;
    }
    return master;
}

// Each target pixel is the average of the source area it covers (colours weighted by their
// opacity), so whole multiples stay sharp and reductions keep the thin rules as lighter lines.
Picture scaleTo(const Picture& source, int size) {
    Picture target{size, size, {}};
    target.pixels.resize(static_cast<size_t>(size * size));
    double step = static_cast<double>(source.width) / size;
    for (int ty = 0; ty < size; ++ty)
        for (int tx = 0; tx < size; ++tx) {
            double red = 0, green = 0, blue = 0, alpha = 0, area = 0;
            for (int sy = static_cast<int>(ty * step); sy < source.height && sy < (ty + 1) * step; ++sy)
                for (int sx = static_cast<int>(tx * step); sx < source.width && sx < (tx + 1) * step; ++sx) {
                    double width = std::min(sx + 1.0, (tx + 1) * step) - std::max<double>(sx, tx * step);
                    double height = std::min(sy + 1.0, (ty + 1) * step) - std::max<double>(sy, ty * step);
                    double part = width * height;
                    const Pixel& pixel = source.at(sx, sy);
                    double opaque = part * pixel.alpha;
                    red += pixel.red * opaque;
                    green += pixel.green * opaque;
                    blue += pixel.blue * opaque;
                    alpha += opaque;
                    area += part;
                }
            auto channel = [](double value) { return static_cast<int>(std::lround(value)); };
            target.at(tx, ty) = alpha > 0 ? Pixel{channel(red / alpha), channel(green / alpha), channel(blue / alpha),
                                                  channel(alpha / area)}
                                          : transparent;
        }
    return target;
}

// The icon as a C++ source for the window front-end: its pixels as RGBA bytes, row by row.
bool writeWindowIconSource(const Picture& picture, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    std::fputs(
        "// The window's icon, drawn by mirdanox_icons from the main menu's banner at build time.\n"
        "#include \"frontends/window/windowIcon.h\"\n\nnamespace {\n\nconst unsigned char pixels[] = {",
        file);
    size_t count = 0;
    for (const Pixel& pixel : picture.pixels)
        for (int channel : {pixel.red, pixel.green, pixel.blue, pixel.alpha})
            std::fprintf(file, "%s%d,", count++ % 16 == 0 ? "\n    " : " ", channel);
    std::fprintf(file, "\n};\n\n}  // namespace\n\nconst WindowIconPicture windowIconPicture{%d, %d, pixels};\n",
                 picture.width, picture.height);
    return std::fclose(file) == 0;
}

// The icon of one size: drawn for it where the banner's word would not be read, else scaled.
Picture drawIcon(const Picture& screen, const Frame& frame, const Picture& master, int size) {
    const Pixel background = screen.at(0, 0), ink = screen.at((frame.left + frame.right) / 2, frame.top);
    if (auto small = drawSmallIcon(size, background, ink)) return *small;
    return scaleTo(master, size);
}

// Reads "SIZE:FILE" of --window-icon=SIZE:FILE.
bool readWindowIconOption(const std::string& value, int& size, std::string& path) {
    size_t colon = value.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == value.size()) return false;
    size = std::atoi(value.substr(0, colon).c_str());
    path = value.substr(colon + 1);
    return size > 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    int windowIconSize = 0;
    std::string windowIconPath;
    const std::string windowIconOption = "--window-icon=";
    if (!arguments.empty() && arguments[0].rfind(windowIconOption, 0) == 0) {
        if (!readWindowIconOption(arguments[0].substr(windowIconOption.size()), windowIconSize, windowIconPath)) {
            std::fprintf(stderr, "mirdanox_icons: %s is not --window-icon=SIZE:FILE\n", arguments[0].c_str());
            return 64;
        }
        arguments.erase(arguments.begin());
    }
    if (arguments.size() < 3) {
        std::fputs("usage: mirdanox_icons [--window-icon=SIZE:FILE.cpp] MAIN_MENU.png OUTPUT_DIRECTORY SIZE...\n",
                   stderr);
        return 64;
    }
    auto screen = readPng(arguments[0]);
    if (!screen) {
        std::fprintf(stderr, "mirdanox_icons: cannot read %s\n", arguments[0].c_str());
        return 1;
    }
    auto frame = findBannerFrame(*screen);
    if (!frame) {
        std::fprintf(stderr, "mirdanox_icons: no banner frame at the top of %s\n", arguments[0].c_str());
        return 1;
    }
    Picture master = drawMaster(*screen, *frame);
    bool windowIconWritten = false;
    for (size_t i = 2; i < arguments.size(); ++i) {
        int size = std::atoi(arguments[i].c_str());
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "mirdanox_icons: bad size '%s'\n", arguments[i].c_str());
            return 64;
        }
        Picture icon = drawIcon(*screen, *frame, master, size);
        std::string name = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::path directory = std::filesystem::path(arguments[1]) / name / "apps";
        std::error_code error;
        std::filesystem::create_directories(directory, error);
        if (error || !writePng(icon, directory / "mirdanox.png")) {
            std::fprintf(stderr, "mirdanox_icons: cannot write %s\n", (directory / "mirdanox.png").c_str());
            return 1;
        }
        if (size == windowIconSize && !windowIconWritten) {
            if (!writeWindowIconSource(icon, windowIconPath)) {
                std::fprintf(stderr, "mirdanox_icons: cannot write %s\n", windowIconPath.c_str());
                return 1;
            }
            windowIconWritten = true;
        }
    }
    if (windowIconSize != 0 && !windowIconWritten) {
        std::fprintf(stderr, "mirdanox_icons: the window icon's size %d is not among the sizes\n", windowIconSize);
        return 64;
    }
    return 0;
}
