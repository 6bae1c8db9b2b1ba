// A whole session of the program on the headless host under watch: bounded keys and virtual
// time, the screen read back at the moments a screen is left and when the keys run out, the
// pad saves and the help export checked afterwards (tests/sessionChecks.h). The fuzzer and the
// replay tests run sessions through it.
#pragma once
#include <string>
#include <vector>

#include "frontends/headless/headlessHost.h"
#include "platform/machine.h"

struct SessionOutcome {
    std::string fault;       // empty when the session was sound
    int status = -1;         // the program's exit status
    unsigned long keys = 0;  // keys delivered to the program
};

// Runs the steps from start-up in the current directory, on a machine that simulates nothing
// unless told. With `removeFiles` set the files the session wrote are deleted once checked.
SessionOutcome runCheckedSession(std::vector<ScriptStep> steps, bool removeFiles,
                                 const platform::Simulation& simulation = {});
