// Running the whole program in a window, and telling whether a window can be opened at all.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "frontends/common/frontends.h"
#include "frontends/window/windowHost.h"
#include "shell/program.h"

namespace {

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != 0;
}

// When no window system answers, SDL falls back to drivers that show nothing (offscreen, dummy)
// or only read input (evdev): a window there would run unseen for ever. False with `error` set
// then; otherwise the video subsystem stays initialised for the window that follows.
bool startVideo(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    for (const char* blind : {"offscreen", "dummy", "evdev"})
        if (driver != nullptr && std::strcmp(driver, blind) == 0) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            error = "no display answers (only SDL's " + std::string(driver) + " driver, which shows nothing)";
            return false;
        }
    return true;
}

}  // namespace

bool windowAvailable() {
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY")) return false;
    std::string error;
    return startVideo(error);
}

int runWindow(const Options& options, platform::FileFolder files) {
    std::string videoError;
    if (!startVideo(videoError)) {
        std::fprintf(stderr, "mirdanox: Programme can't run: cannot open a window: %s\n", videoError.c_str());
        return 3;
    }
    int status = 0;
    {
        WindowHost host;
        std::string error;
        if (!host.open(options.scale, error)) {
            std::fprintf(stderr, "mirdanox: Programme can't run: cannot open a window: %s\n", error.c_str());
            return 3;
        }
        status = runProgram(host, options.parameters, {}, std::move(files));
    }
    SDL_Quit();
    return status;
}
