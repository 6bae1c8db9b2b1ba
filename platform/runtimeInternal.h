// What the machine's own files share about ending the program and calling the host.
#pragma once
#include <cfenv>
#include <cstdint>

#include "platform/machine.h"

namespace platform {

// Thrown by halt and run-time errors and caught by runMachine, which then stores the code and
// address and runs the exit procedure chain. Nothing outside the machine names it.
struct ProgramEnd {
    uint16_t exitCode = 0;
    uint16_t errorSegment = 0, errorOffset = 0;
};

#if defined(__wasm__)
// Without floating-point exception flags, the fault a value showed; the next check ends the
// program with its run-time error.
void noteFloatingFault(FloatingFault fault);
#endif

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

// Waits for the host once (presenting the frame first when it changed), at the longest until
// `wakeAt` (see Host::waitForInput).
void waitOnHost(Machine& machine, bool acceptKeys, double wakeAt);

// A key is wanted and input has ended: the host hears of it once, and the program ends as a
// normal end does, unless the exit procedure is already running.
void keyWantedAfterInputEnded(Machine& machine);

}  // namespace platform
