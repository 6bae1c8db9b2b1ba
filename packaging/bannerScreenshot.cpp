// Takes the screenshot of the main menu that the icons are cut from, on the headless front-end
// alone: the window front-end carries the icon, so the program that has it cannot draw it.
// Usage: mirdanox_banner_screenshot MAIN_MENU.png
#include <cstdio>
#include <string>

#include "frontends/common/frontends.h"
#include "frontends/common/options.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: mirdanox_banner_screenshot MAIN_MENU.png\n", stderr);
        return 64;
    }
    Options options;
    std::string error;
    // The clock is fixed so that the picture is the same at every build.
    if (!parseOptions({"--frontend=headless", "--keys=", "--clock=12:00:00", std::string("--screenshot=") + argv[1]},
                      options, error)) {
        std::fprintf(stderr, "mirdanox_banner_screenshot: %s\n", error.c_str());
        return 64;
    }
    return runHeadless(options);
}
