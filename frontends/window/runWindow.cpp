// Running the whole program in a window, and telling whether a window can be opened at all.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "frontends/common/frontends.h"
#include "frontends/window/windowHost.h"
#include "platform/machine.h"
#include "shell/program.h"

namespace {

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != 0;
}

}  // namespace

// The video subsystem stays initialised for the window that follows.
bool windowAvailable() {
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY")) return false;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

int runWindow(const Options& options) {
    int status = 0;
    {
        WindowHost host;
        std::string error;
        if (!host.open(options.scale, error)) {
            std::fprintf(stderr, "mirdanox: Programme can't run: cannot open a window: %s\n", error.c_str());
            return 3;
        }
        status = platform::runMachine(host, options.parameters, programMain);
    }
    SDL_Quit();
    return status;
}
