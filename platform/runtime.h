// How the program ends: one exit-procedure chain, halt with an exit code, run-time errors with
// their number and address, the floating-point faults, and the heap.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

class Machine;

using ExitProc = std::function<void()>;

struct ExitState {
    uint16_t exitCode = 0;
    uint16_t errorSegment = 0, errorOffset = 0;
    ExitProc exitProc;
};

// Run-time error numbers.
namespace runError {
constexpr uint16_t divideByZero = 200;
constexpr uint16_t heapOverflow = 203;
constexpr uint16_t floatingOverflow = 205;
constexpr uint16_t invalidFloatingOperation = 207;
}  // namespace runError

// Both end the program at once: the machine that runs it takes the code (and the address) and
// goes on with the exit procedure.
[[noreturn]] void halt(uint16_t exitCode);
// A run-time error at the caller's place: the address names the place where it arose.
[[noreturn]] void raiseRunError(uint16_t number, const void* place);
#define MIRDANOX_RUN_ERROR(number) ::platform::raiseRunError((number), __builtin_return_address(0))

// Floating-point arithmetic runs with invalid operation, division by zero and overflow treated
// as faults: checkFloatingPoint ends the program with 207, 200 or 205 when one of them happened
// since the last check. The machine checks on every keyboard read and wait; the pad and value
// code checks at the end of each calculation.
void clearFloatingPointFaults();
void checkFloatingPointAt(const void* place);
#if defined(__wasm__)
// True when a fault waits for the next check. WebAssembly finds a caller's address only slowly,
// so a check asks for it only when there is a fault to report.
bool floatingFaultNoted();
#endif
inline void checkFloatingPoint() {
#if defined(__wasm__)
    if (!floatingFaultNoted()) return;
#endif
    checkFloatingPointAt(__builtin_return_address(0));
}

// The heap: nullptr when the block cannot be had.
void* allocateHeap(Machine& machine, std::size_t bytes);
// Gives a block back; the program itself never does, a run that starts afresh does.
void releaseHeap(void* block);

}  // namespace platform
