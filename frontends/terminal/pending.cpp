// Stand-ins for the terminal and window front-ends until they are built.
#include <cstdio>

#include "frontends/common/frontends.h"

int runTerminal(const Options&) {
    std::fputs("mirdanox: the terminal front-end is not built yet; use --frontend=headless\n", stderr);
    return 64;
}
int runWindow(const Options&) {
    std::fputs("mirdanox: the window front-end is not built yet; use --frontend=headless\n", stderr);
    return 64;
}
bool windowAvailable() { return false; }
