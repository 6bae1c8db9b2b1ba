// Watching the program's window through a connection of our own to the X server: creation of
// top-level windows, the Damage extension's reports of what was painted, and reading back pixels.
#include "bench/windowWatch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

// Finds out when another program's window is completely painted and how often it changes after
// that, over one X connection and a map of the pixels painted so far. Creation events pick the
// window, damage reports fill in the map, and a frame is whole once every pixel has been covered
// and the picture read back holds more than one colour. From then on the same reports are only
// counted. The window is picked while waiting for the first frame, so that comes before keys and
// counting, and the window must be forgotten before another can be picked.
struct WindowWatch::Connection {
    Display* display = nullptr;
    int damageEventBase = 0;
    Window window = 0;  // the watched window, 0 until one is created
    Damage damage = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> painted;  // per pixel, since the window was created
    size_t paintedCount = 0;

    ~Connection() {
        if (display != nullptr) XCloseDisplay(display);
    }

    // The next event, or false when none came before `deadline`.
    bool nextEvent(XEvent& event, BenchClock::time_point deadline) {
        // Xlib may already hold events it has read, with the socket silent, so its queue is asked
        // before polling. Events already queued are handed out even after the deadline.
        while (XPending(display) == 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - BenchClock::now()).count();
            if (left <= 0) return false;
            pollfd readable{ConnectionNumber(display), POLLIN, 0};
            poll(&readable, 1, static_cast<int>(left) + 1);
        }
        XNextEvent(display, &event);
        return true;
    }

    void take(const XCreateWindowEvent& created) {
        // The first fitting window is kept. Windows that bypass the window manager, such as
        // pop-ups, are passed over; 1280 x 960 fits, 800 x 600 does not.
        if (window != 0 || created.override_redirect || created.width % 640 != 0 || created.height % 480 != 0) return;
        window = created.window;
        width = created.width;
        height = created.height;
        painted.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        paintedCount = 0;
        // Raw rectangles report each painting as it happens, even of an area reported before, with
        // no need to clear the damage in between; the later counting relies on that.
        damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    }

    // Marks the part as painted; true once the whole window has been.
    bool paint(const XRectangle& area) {
        // Clipped to the window so that the index stays inside the map: an area from x = 600, 100
        // wide, marks columns 600 to 639 of a window 640 wide.
        for (int y = std::max(0, static_cast<int>(area.y)); y < std::min(height, area.y + area.height); ++y)
            for (int x = std::max(0, static_cast<int>(area.x)); x < std::min(width, area.x + area.width); ++x) {
                uint8_t& pixel = painted[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                // A pixel counts only the first time, so comparing the count with the map's size
                // is enough to know that the window is covered.
                if (pixel == 0) {
                    pixel = 1;
                    ++paintedCount;
                }
            }
        return paintedCount == painted.size();
    }

    bool showsMoreThanOneColour() {
        XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                  AllPlanes, ZPixmap);
        // No image can be had when the window has gone or is not on view.
        if (image == nullptr) return false;
        unsigned long first = XGetPixel(image, 0, 0);
        bool more = false;
        for (int y = 0; y < height && !more; y += 2)
            for (int x = 0; x < width && !more; ++x) more = XGetPixel(image, x, y) != first;
        XDestroyImage(image);
        return more;
    }
};

namespace {

// The watched window may go at any moment; a request about it then fails, which is no fault.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

WindowWatch::WindowWatch(std::unique_ptr<Connection> connection) : server(std::move(connection)) {}
// Defined here because the unique_ptr needs the complete Connection to delete it, and the header
// only declares that type.
WindowWatch::~WindowWatch() = default;

// Each early return drops the connection, whose destructor closes the display if it was opened.
std::unique_ptr<WindowWatch> WindowWatch::open() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == 0) return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(name);
    if (connection->display == nullptr) return nullptr;
    int errorBase = 0;
    if (XDamageQueryExtension(connection->display, &connection->damageEventBase, &errorBase) == 0) return nullptr;
    // Xlib's default handler ends the process on a failed request. The replacement holds for the
    // whole process, not just this connection.
    XSetErrorHandler(ignoreErrors);
    XSelectInput(connection->display, DefaultRootWindow(connection->display), SubstructureNotifyMask);
    // Waits until the server has handled the selection, so that a child started right after this
    // cannot create its window unnoticed.
    XSync(connection->display, False);
    return std::unique_ptr<WindowWatch>(new WindowWatch(std::move(connection)));
}

bool WindowWatch::waitForFirstFrame(BenchClock::time_point deadline, BenchClock::time_point& shownAt) {
    XEvent event;
    bool whole = false;
    while (server->nextEvent(event, deadline)) {
        // Taken as soon as the event is in hand, before marking pixels and reading the picture
        // back, so that their cost is not added to the frame's time.
        BenchClock::time_point told = BenchClock::now();
        if (event.type == CreateNotify) {
            server->take(event.xcreatewindow);
        } else if (event.type == server->damageEventBase + XDamageNotify) {
            const auto& damaged = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (damaged.drawable != server->window) continue;
            // Once set, `whole` stays set: a covered window still in one colour is looked at again
            // at later reports until a second colour shows.
            whole = server->paint(damaged.area) || whole;
            // Damage still queued belongs to the same picture: the last report of it completes it.
            if (whole && XPending(server->display) == 0 && server->showsMoreThanOneColour()) {
                shownAt = told;
                return true;
            }
        }
    }
    return false;
}

void WindowWatch::sendKey(char character) {
    if (server->window == 0) return;
    // For digits and Latin letters the key symbol equals the character code, so no lookup by name
    // is needed.
    KeySym symbol = static_cast<KeySym>(static_cast<unsigned char>(character));
    XKeyEvent key{};
    key.display = server->display;
    key.window = server->window;
    key.root = DefaultRootWindow(server->display);
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(server->display, symbol);
    for (int type : {KeyPress, KeyRelease}) {
        key.type = type;
        XEvent event{};
        event.xkey = key;
        XSendEvent(server->display, server->window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XFlush(server->display);
}

int WindowWatch::countPictureChanges(BenchClock::duration duration) {
    BenchClock::time_point until = BenchClock::now() + duration, last{};
    int changes = 0;
    XEvent event;
    while (server->nextEvent(event, until)) {
        // Creation events are dropped here too, so a window that appears during the count is not
        // picked up.
        if (event.type != server->damageEventBase + XDamageNotify) continue;
        if (reinterpret_cast<const XDamageNotifyEvent&>(event).drawable != server->window) continue;
        BenchClock::time_point now = BenchClock::now();
        if (now - last > std::chrono::milliseconds(3)) ++changes;
        last = now;
    }
    return changes;
}

void WindowWatch::forget() {
    // If the window has already gone, this request may fail, and the installed handler ignores
    // that.
    if (server->damage != 0) XDamageDestroy(server->display, server->damage);
    server->window = 0;
    server->damage = 0;
    // Throws away what is still queued, so that old reports cannot reach the next wait. A new
    // window must therefore be started after this call.
    XSync(server->display, True);
}
