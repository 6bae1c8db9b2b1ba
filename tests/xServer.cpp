// The Xvfb and the observing client: XGetImage reads back what the window shows.
#ifdef MIRDANOX_HAVE_WINDOW
#include "tests/xServer.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frontends/window/framePlacement.h"

namespace {

struct WindowOnServer {
    Display* display = nullptr;  // the program's own connection
    Window window = 0;
};

WindowOnServer onServer(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return {};
    return {info.info.x11.display, info.info.x11.window};
}

}  // namespace

bool Xvfb::start() {
    int written[2];
    if (access("/usr/bin/Xvfb", X_OK) != 0 || pipe(written) != 0) return false;
    pid = fork();
    if (pid == 0) {
        close(written[0]);
        std::string fd = std::to_string(written[1]);
        // Room for the window at scale 3 with a border, wherever it is put.
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "3200x2200x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(written[1]);
    std::string number;
    char c = 0;
    while (read(written[0], &c, 1) == 1 && c != '\n') number += c;
    close(written[0]);
    name = ":" + number;
    return !number.empty();
}

Xvfb::~Xvfb() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

struct XObserver::Connection {
    Display* display = nullptr;
    ~Connection() {
        if (display != nullptr) XCloseDisplay(display);
    }
};

XObserver::XObserver(std::unique_ptr<Connection> connection) : x(std::move(connection)) {}
XObserver::~XObserver() = default;

std::unique_ptr<XObserver> XObserver::open(const std::string& display) {
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(display.c_str());
    if (connection->display == nullptr) return nullptr;
    return std::unique_ptr<XObserver>(new XObserver(std::move(connection)));
}

void XObserver::sync(SDL_Window* window) {
    if (WindowOnServer shown = onServer(window); shown.display != nullptr) XSync(shown.display, False);
}

bool XObserver::mapped(SDL_Window* window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(x->display, onServer(window).window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

std::string XObserver::mismatch(SDL_Window* window, const FrameImage& frame) {
    const Window shown = onServer(window).window;
    XWindowAttributes attributes{};
    if (shown == 0 || XGetWindowAttributes(x->display, shown, &attributes) == 0) return "no window on the server";
    const FramePlacement place = placeFrame(attributes.width, attributes.height, frame.width, frame.height);
    XImage* image = XGetImage(x->display, shown, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return "the window's pixels cannot be read";
    std::string found;
    for (int y = 0; y < attributes.height && found.empty(); ++y)
        for (int x0 = 0; x0 < attributes.width; ++x0) {
            const int fx = x0 - place.x, fy = y - place.y;
            const bool inside = fx >= 0 && fy >= 0 && fx < place.width && fy < place.height;
            const uint32_t expected =
                inside ? frame.rgb[static_cast<size_t>(fy / place.scale * frame.width + fx / place.scale)]
                       : frame.border;
            const auto got = static_cast<uint32_t>(XGetPixel(image, x0, y) & 0xFFFFFF);
            if (got == expected) continue;
            found = "at scale " + std::to_string(place.scale) + ", pixel " + std::to_string(x0) + ", " +
                    std::to_string(y) + " is " + std::to_string(got) + " for " + std::to_string(expected);
            break;
        }
    XDestroyImage(image);
    return found;
}

void XObserver::paintOverAndExpose(SDL_Window* window) {
    const Window shown = onServer(window).window;
    GC gc = XCreateGC(x->display, shown, 0, nullptr);
    XSetForeground(x->display, gc, 0x123456);
    XFillRectangle(x->display, shown, gc, 0, 0, 5000, 5000);
    XClearArea(x->display, shown, 0, 0, 0, 0, True);
    XFreeGC(x->display, gc);
    XSync(x->display, False);
}
#endif
