// Drawing the frame on the window's X11 window through SDL's own connection to the X server.
#include "frontends/window/x11Picture.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "frontends/common/frameImage.h"
#include "frontends/window/framePlacement.h"

namespace {

// Changes are looked for a row of cells at a time, so a blink is sent as one small image; the
// scaled pixels go out a few rows of the frame at a time, so that little memory holds them.
constexpr int bandRows = 16;
constexpr int imageRows = 4;

// What the window shows, a palette index a pixel, two to a byte.
uint8_t shownIndex(const std::vector<uint8_t>& shown, size_t at) {
    return static_cast<uint8_t>((shown[at / 2] >> (at % 2 * 4)) & 15);
}
void setShownIndex(std::vector<uint8_t>& shown, size_t at, uint8_t index) {
    uint8_t& pair = shown[at / 2];
    pair = static_cast<uint8_t>((pair & (at % 2 == 0 ? 0xF0 : 0x0F)) | ((index & 15) << (at % 2 * 4)));
}

}  // namespace

struct X11Picture::Connection {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    // A few rows of the scaled frame, at the scale of the last placement.
    int scale = 0;
    std::vector<uint32_t> band;
    XImage* image = nullptr;

    ~Connection() {
        dropImage();
        if (gc != nullptr) XFreeGC(display, gc);
    }
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void dropImage() {
        if (image == nullptr) return;
        image->data = nullptr;  // the band's pixels are ours
        XDestroyImage(image);
        image = nullptr;
    }

    // The band for a frame `frameWidth` wide at `newScale`.
    bool prepare(int frameWidth, int newScale) {
        if (image != nullptr && newScale == scale && image->width == frameWidth * newScale) return true;
        dropImage();
        scale = newScale;
        const int width = frameWidth * scale, height = imageRows * scale;
        band.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                             reinterpret_cast<char*>(band.data()), static_cast<unsigned>(width),
                             static_cast<unsigned>(height), 32, width * 4);
        if (image == nullptr) return false;
        // The pixels are in this processor's byte order; Xlib turns them round for a server
        // that wants the other.
        image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
        return image->bits_per_pixel == 32;
    }
};

X11Picture::X11Picture(std::unique_ptr<Connection> connection) : x(std::move(connection)) {}
X11Picture::~X11Picture() = default;

std::unique_ptr<X11Picture> X11Picture::attach(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = info.info.x11.display;
    connection->window = info.info.x11.window;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(connection->display, connection->window, &attributes) == 0) return nullptr;
    // SDL picks a direct-colour visual where there is one and gives it a straight ramp, so its
    // pixels are 0xRRGGBB as a true-colour visual's are.
    const Visual* visual = attributes.visual;
    if (visual == nullptr || (visual->c_class != TrueColor && visual->c_class != DirectColor) ||
        visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF)
        return nullptr;
    connection->visual = attributes.visual;
    connection->depth = attributes.depth;
    XGCValues values{};
    values.graphics_exposures = False;
    connection->gc = XCreateGC(connection->display, connection->window, GCGraphicsExposures, &values);
    if (connection->gc == nullptr || !connection->prepare(platform::screenWidth, 1)) return nullptr;
    return std::unique_ptr<X11Picture>(new X11Picture(std::move(connection)));
}

// One row of the frame from `left` to `right`, each pixel `scale` times, into `line`.
void X11Picture::scaleRow(const platform::Video& video, int y, int left, int right, int scale, uint32_t* line) const {
    const size_t start = static_cast<size_t>(y) * platform::screenWidth + static_cast<size_t>(left);
    const auto count = static_cast<size_t>(right - left + 1);
    auto put = [&](auto colourOf) {
        for (size_t i = 0; i < count; ++i) {
            const uint32_t colour = colourOf(start + i);
            for (int copy = 0; copy < scale; ++copy) *line++ = colour;
        }
    };
    if (video.mode == platform::graphicsMode)
        put([&](size_t at) { return colours[video.pixels[at] & 15]; });
    else
        put([&](size_t at) { return textFrame[at]; });
}

void X11Picture::show(const platform::Video& video, int width, int height, bool whole) {
    int frameWidth = 0, frameHeight = 0;
    frameSize(video, frameWidth, frameHeight);
    const bool graphics = video.mode == platform::graphicsMode;
    if (graphics) {
        std::vector<uint32_t>().swap(textFrame);
    } else {
        textFrame.resize(static_cast<size_t>(frameWidth) * static_cast<size_t>(frameHeight));
        renderFrameInto(video, textFrame.data(), frameWidth);
    }
    std::array<uint32_t, 16> now{};
    for (size_t i = 0; i < now.size(); ++i) now[i] = platform::egaToRgb(video.palette[i]);
    const bool all = whole || !shownValid || !graphics || video.mode != shownMode || video.border != shownBorder ||
                     now != colours || width != shownWidth || height != shownHeight;
    colours = now;
    shownValid = true;
    shownMode = video.mode;
    shownBorder = video.border;
    shownWidth = width;
    shownHeight = height;

    if (all) {
        const FramePlacement place = placeFrame(width, height, frameWidth, frameHeight);
        XSetForeground(x->display, x->gc, platform::egaToRgb(video.border));
        // The border only: the frame goes over the rest, so nothing flashes in between.
        auto fill = [&](int left, int top, int right, int bottom) {
            if (right > left && bottom > top)
                XFillRectangle(x->display, x->window, x->gc, left, top, static_cast<unsigned>(right - left),
                               static_cast<unsigned>(bottom - top));
        };
        fill(0, 0, width, place.y);
        fill(0, place.y + place.height, width, height);
        fill(0, place.y, place.x, place.y + place.height);
        fill(place.x + place.width, place.y, width, place.y + place.height);
        send(video, 0, 0, frameWidth - 1, frameHeight - 1);
        if (graphics) {
            shownPixels.resize(video.pixels.size() / 2);
            for (size_t pair = 0; pair < shownPixels.size(); ++pair)
                shownPixels[pair] =
                    static_cast<uint8_t>((video.pixels[2 * pair] & 15) | (video.pixels[2 * pair + 1] & 15) << 4);
        }
    } else {
        // In each row of cells that changed, only the pixels that took another palette index: a
        // blink and the clock are two small images, not one that spans the rows between them.
        for (int row = 0; row < platform::cellRows; ++row) {
            if (!seen.rowChanged(video, row)) continue;
            int left = frameWidth, top = frameHeight, right = -1, bottom = -1;
            for (int y = row * bandRows; y < (row + 1) * bandRows; ++y)
                for (int x0 = 0; x0 < frameWidth; ++x0) {
                    const size_t at = static_cast<size_t>(y) * platform::screenWidth + static_cast<size_t>(x0);
                    const uint8_t index = video.pixels[at] & 15;
                    if (shownIndex(shownPixels, at) == index) continue;
                    setShownIndex(shownPixels, at, index);
                    left = std::min(left, x0);
                    right = std::max(right, x0);
                    top = std::min(top, y);
                    bottom = y;
                }
            if (bottom >= top) send(video, left, top, right, bottom);
        }
    }
    seen.take(video);
    // Sent on, not waited for: the next wait sleeps at once.
    XFlush(x->display);
}

// The frame's pixels from (left, top) to (right, bottom) onto the window, scaled, a few rows at a
// time.
void X11Picture::send(const platform::Video& video, int left, int top, int right, int bottom) {
    int frameWidth = 0, frameHeight = 0;
    frameSize(video, frameWidth, frameHeight);
    const FramePlacement place = placeFrame(shownWidth, shownHeight, frameWidth, frameHeight);
    if (!x->prepare(frameWidth, place.scale)) return;
    const int scale = place.scale, stride = x->image->width;
    const int width = (right - left + 1) * scale;
    for (int bandTop = top; bandTop <= bottom; bandTop += imageRows) {
        const int rows = std::min(bottom + 1 - bandTop, imageRows);
        for (int row = 0; row < rows; ++row) {
            uint32_t* line = x->band.data() + static_cast<ptrdiff_t>(row * scale) * stride;
            scaleRow(video, bandTop + row, left, right, scale, line);
            for (int copy = 1; copy < scale; ++copy)
                std::memcpy(line + static_cast<ptrdiff_t>(copy) * stride, line,
                            static_cast<size_t>(width) * sizeof(uint32_t));
        }
        XPutImage(x->display, x->window, x->gc, x->image, 0, 0, place.x + left * scale, place.y + bandTop * scale,
                  static_cast<unsigned>(width), static_cast<unsigned>(rows * scale));
    }
}
