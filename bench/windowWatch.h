// The window front-end as the X server sees it: the moment a new window's first frame is whole
// on the display, how often its picture changes afterwards, and keys sent to it.
#pragma once
#include <memory>

#include "bench/childProcess.h"

class WindowWatch {
public:
    // Watches the display of DISPLAY for top-level windows of a whole multiple of 640 x 480
    // created from now on; null without a display or without its Damage extension.
    static std::unique_ptr<WindowWatch> open();
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // Waits for such a window to be painted over all of its area since it was created, with
    // more than one colour in it (a background fill is one colour): its first frame. The time
    // the X server told of the last part of it, or false at `deadline`.
    bool waitForFirstFrame(BenchClock::time_point deadline, BenchClock::time_point& shownAt);

    // Sends the key of `character` (a digit or a letter) to the window, pressed and let go.
    void sendKey(char character);

    // The changes of the window's picture over `duration`: parts painted less than 3 ms apart
    // are one change.
    int countPictureChanges(BenchClock::duration duration);

    // Stops watching the window (its program has ended); the next one created is watched.
    void forget();

private:
    struct Connection;
    explicit WindowWatch(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> server;
};
