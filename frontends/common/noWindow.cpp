// A build without SDL2 has no window front-end.
#ifndef MIRDANOX_HAVE_WINDOW
#include <cstdio>

#include "frontends/common/frontends.h"

bool windowAvailable() {
    return false;
}

int runWindow(const Options&, platform::FileFolder) {
    std::fputs(
        "mirdanox: Programme can't run: this build has no window front-end (built without SDL2); "
        "use --frontend=terminal\n",
        stderr);
    return 3;
}
#endif
