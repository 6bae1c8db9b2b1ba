// The machine as a whole: one host, the program's entry, and a run from start to end.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Host;

Host& host();

// Faults that a test or script can ask the machine to produce.
enum class FloatingFault : uint8_t { none, overflow, invalid, divide };
struct Simulation {
    bool heapFails = false;                                   // heap allocations fail
    FloatingFault faultAtFirstKeyRead = FloatingFault::none;  // a genuine fault at that read
    std::optional<uint64_t> freeClusters;                     // the current drive reports this many free
};
extern Simulation simulation;

// Runs `entry` on `host` from a freshly reset machine with the given program parameters, through
// the exit procedure, and returns the process exit status: 0 for a normal end, 2 or 3 for a
// start-up refusal, the run-time error number after a run-time error.
int runMachine(Host& host, const std::vector<std::string>& parameters, void (*entry)());

// The program's parameters (command line without options), as ParamStr 1..n.
const std::vector<std::string>& programParameters();

// Shows the frame if it changed since it was last shown.
void presentIfChanged();

}  // namespace platform
