// A real X server for the window's tests: an Xvfb of the test's own, and a second client of it
// that looks at a window as the server holds it (Xlib stays in xServer.cpp: its macros would
// rename names in the tests).
#pragma once
#ifdef MIRDANOX_HAVE_WINDOW
#include <SDL.h>
#include <sys/types.h>

#include <memory>
#include <string>

#include "frontends/common/frameImage.h"

class Xvfb {
public:
    // Starts one on the first free display number; false where Xvfb is not installed.
    bool start();
    ~Xvfb();
    std::string name;  // ":N"

private:
    pid_t pid = -1;
};

class XObserver {
public:
    static std::unique_ptr<XObserver> open(const std::string& display);
    ~XObserver();
    XObserver(const XObserver&) = delete;
    XObserver& operator=(const XObserver&) = delete;

    // Waits until the server has dealt with everything `window`'s program sent it.
    static void sync(SDL_Window* window);

    bool mapped(SDL_Window* window);
    // The window's pixels against `frame` at the placement the window's size gives, the border
    // colour round it: empty when they agree, else the first pixel that does not.
    std::string mismatch(SDL_Window* window, const FrameImage& frame);
    // Paints over the whole window and tells it that it was uncovered.
    void paintOverAndExpose(SDL_Window* window);

private:
    struct Connection;
    explicit XObserver(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> x;
};
#endif
