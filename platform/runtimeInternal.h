// What the machine's own files share about ending the program and calling the host.
#pragma once
#include <cfenv>

#include "platform/machine.h"

namespace platform {

// Thrown by halt and run-time errors and caught by runMachine, which then runs the exit
// procedure chain. Nothing outside the machine names it.
struct ProgramEnd {};

#if defined(__wasm__)
// Without floating-point exception flags, the fault a value showed; the next check ends the
// program with its run-time error.
void noteFloatingFault(FloatingFault fault);
#endif

// Input has ended for good (a script ran out, the window was closed).
extern bool inputEnded;

// Calls into the host run with the program's floating-point flags set aside, so that the host's
// own arithmetic is never taken for a fault of the program.
template <typename Call>
auto callHost(Call call) {
    std::fexcept_t saved;
    std::fegetexceptflag(&saved, FE_ALL_EXCEPT);
    struct Restore {
        std::fexcept_t& flags;
        ~Restore() { std::fesetexceptflag(&flags, FE_ALL_EXCEPT); }
    } restore{saved};
    return call();
}

// True while the host waits for input: the keys stored then come from the host.
extern bool insideHostWait;

// Waits for the host once (presenting the frame first when it changed), at the longest until
// `wakeAt` (see Host::waitForInput).
void waitOnHost(bool acceptKeys, double wakeAt);

// A key is wanted and input has ended: the host hears of it once, and the program ends as a
// normal end does, unless the exit procedure is already running.
void keyWantedAfterInputEnded();

}  // namespace platform
