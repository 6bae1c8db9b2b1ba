// Child processes for the benchmark: the program run on a pseudo-terminal as a person runs it,
// what it shows, the processor time it has used and its peak memory.
#pragma once
#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using BenchClock = std::chrono::steady_clock;

struct PtyChild {
    pid_t pid = -1;
    int master = -1;  // the terminal's side: what the program shows is read here, keys written
    std::string output;
};

// Starts `arguments` (the program first) on a new 80 x 30 pseudo-terminal, or with standard
// input and output on /dev/null when `onPty` is false.
PtyChild startChild(const std::vector<std::string>& arguments, bool onPty = true);

// Reads what the child shows until `done(output)` holds or `deadline` passes; false then.
bool readUntil(PtyChild& child, const std::function<bool(const std::string&)>& done, BenchClock::time_point deadline);

// Reads and drops what the child shows for `duration` (a terminal that keeps up).
void keepReading(PtyChild& child, BenchClock::duration duration);

void typeKeys(const PtyChild& child, const std::string& bytes);

// Processor time the child has used so far, in seconds.
double processorSeconds(pid_t pid);

// How often the scheduler has run the main thread of `pid`: each wake-up from a sleep is one.
double timesScheduled(pid_t pid);

// The peak resident memory of the running child so far (VmHWM), in megabytes. Unlike the
// maxrss of its end, it leaves out the copy of the benchmark that the child was before its exec.
double peakMegabytesSoFar(pid_t pid);

// The processor time summed over every thread of `pid` (a library may start threads of its own),
// and their wake-ups: the sleeps they ended (voluntary context switches), leaving out the times
// another process took the processor from them while they ran.
double processorSecondsAll(pid_t pid);
double wakeUpsAll(pid_t pid);

struct ChildEnd {
    int status = -1;
    rusage usage{};
    double processorSeconds() const;
    double peakMegabytes() const { return static_cast<double>(usage.ru_maxrss) / 1024.0; }
};

// Waits for the child to end (reading its last output), killing it after `patience`.
ChildEnd finishChild(PtyChild& child, BenchClock::duration patience);

// True once `output` holds a whole first frame: the terminal front-end paints every row of it,
// the bottom row last, and ends each frame by resetting the colours.
bool showsFirstFrame(const std::string& output);
