// The front-ends the program can run on, each one call that runs the whole program.
#pragma once
#include "frontends/common/options.h"
#include "platform/fileFolder.h"

// `files`: the folder saves and the help export go to (frontends/common/saveFolder.h).
int runHeadless(const Options& options, platform::FileFolder files = {});
// `simulation`: the faults the machine is to produce, for the tests of what the terminal is left in.
int runTerminal(const Options& options, const platform::Simulation& simulation = {}, platform::FileFolder files = {});
int runWindow(const Options& options, platform::FileFolder files = {});

// True when this build has the window front-end and a display to open it on.
bool windowAvailable();
