// The front-ends the program can run on, each one call that runs the whole program.
#pragma once
#include "frontends/common/options.h"

int runHeadless(const Options& options);
int runTerminal(const Options& options);
int runWindow(const Options& options);

// True when this build has the window front-end and a display to open it on.
bool windowAvailable();
