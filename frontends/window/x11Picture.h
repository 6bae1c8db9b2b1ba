// The window's picture drawn straight on its X11 window: the frame scaled on the processor a band
// of rows at a time and sent with XPutImage, with no wait for the X server's answer, so a change
// of the picture costs the program one wake-up and no copy of the scaled picture is kept.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/video.h"

class X11Picture {
public:
    // Null when the window is not on X11 or its pixels are not 32-bit 0xRRGGBB.
    static std::unique_ptr<X11Picture> attach(SDL_Window* window);
    ~X11Picture();
    X11Picture(const X11Picture&) = delete;
    X11Picture& operator=(const X11Picture&) = delete;

    // Shows `video` on a window of `width` x `height` pixels at the largest whole scale that
    // fits, centred on the border colour: only the pixels that changed since the last call, or
    // everything when `whole` (the window was exposed or resized).
    void show(const platform::Video& video, int width, int height, bool whole);

private:
    struct Connection;
    explicit X11Picture(std::unique_ptr<Connection> connection);
    void send(const platform::Video& video, int left, int top, int right, int bottom);
    void scaleRow(const platform::Video& video, int y, int left, int right, int scale, uint32_t* line) const;

    std::unique_ptr<Connection> x;
    // What the window shows: the frame's palette indices (graphics mode, two to a byte), its
    // palette, border, mode and placement; nothing until the first show.
    std::vector<uint8_t> shownPixels;
    std::array<uint32_t, 16> colours{};
    uint8_t shownBorder = 0, shownMode = 0;
    int shownWidth = 0, shownHeight = 0;
    bool shownValid = false;
    platform::FrameSeen seen;
    std::vector<uint32_t> textFrame;  // the text mode's frame in RGB, only while it is shown
};
