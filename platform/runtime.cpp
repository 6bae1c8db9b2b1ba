// Program end: halt, run-time errors, the floating-point faults and the heap.
#include "platform/runtime.h"

#include <dlfcn.h>

#include <cfenv>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "platform/machine.h"
#include "platform/runtimeInternal.h"

namespace platform {

void halt(uint16_t exitCode) {
    throw ProgramEnd{exitCode, 0, 0};
}

// The address of a place as an offset into the program's image, so that the same place gives
// the same numbers on every run; shown as segment (high word) and offset (low word).
void raiseRunError(uint16_t number, const void* place) {
    uintptr_t offset = reinterpret_cast<uintptr_t>(place);
    Dl_info info{};
    if (place != nullptr && dladdr(place, &info) != 0 && info.dli_fbase != nullptr)
        offset -= reinterpret_cast<uintptr_t>(info.dli_fbase);
    if (place == nullptr) throw ProgramEnd{number, 0, 0};
    throw ProgramEnd{number, static_cast<uint16_t>(offset >> 16), static_cast<uint16_t>(offset)};
}

#if defined(__wasm__)
// WebAssembly keeps no floating-point exception flags: the machine's own arithmetic notes the
// faults its values show, and the engine reports its own through the screens.
namespace {
// Stands for the processor's exception flags, which each thread has of its own.
thread_local FloatingFault notedFault = FloatingFault::none;
}  // namespace

void noteFloatingFault(FloatingFault fault) {
    if (notedFault == FloatingFault::none) notedFault = fault;
}

bool floatingFaultNoted() {
    return notedFault != FloatingFault::none;
}

void clearFloatingPointFaults() {
    notedFault = FloatingFault::none;
}

void checkFloatingPointAt(const void* place) {
    FloatingFault fault = notedFault;
    if (fault == FloatingFault::none) return;
    notedFault = FloatingFault::none;
    uint16_t number = fault == FloatingFault::invalid  ? runError::invalidFloatingOperation
                      : fault == FloatingFault::divide ? runError::divideByZero
                                                       : runError::floatingOverflow;
    raiseRunError(number, place);
}
#else
void clearFloatingPointFaults() {
    std::feclearexcept(FE_ALL_EXCEPT);
}

void checkFloatingPointAt(const void* place) {
    int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    if (raised == 0) return;
    std::feclearexcept(FE_ALL_EXCEPT);
    uint16_t number = (raised & FE_INVALID)     ? runError::invalidFloatingOperation
                      : (raised & FE_DIVBYZERO) ? runError::divideByZero
                                                : runError::floatingOverflow;
    raiseRunError(number, place);
}
#endif

void* allocateHeap(Machine& machine, std::size_t bytes) {
    if (machine.simulation.heapFails) return nullptr;
    return ::operator new(bytes, std::nothrow);
}

void releaseHeap(void* block) {
    ::operator delete(block);
}

}  // namespace platform
