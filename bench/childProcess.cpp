// Starting the program on a pseudo-terminal, reading it, and taking its resource use.
#include "bench/childProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace {

// Forks the program onto a pseudo-terminal or /dev/null, then feeds it keys, gathers its output
// and samples its counters in /proc. What the child draws collects in child.output, which the
// waiting loops test or empty; a master of -1 marks a child without a terminal. startChild comes
// first and finishChild last, since that reaps the process, after which its /proc entries are
// gone, and closes the terminal.
void readSome(PtyChild& child, int milliseconds) {
    pollfd readable{child.master, POLLIN, 0};
    if (poll(&readable, 1, milliseconds) <= 0) return;
    char bytes[65536];
    // Once the child has closed its side, read fails on Linux; that is passed over here, and
    // finishChild learns of the end from wait4.
    ssize_t count = read(child.master, bytes, sizeof bytes);
    if (count > 0) child.output.append(bytes, static_cast<size_t>(count));
}

}  // namespace

PtyChild startChild(const std::vector<std::string>& arguments, bool onPty) {
    PtyChild child;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Rows come first. showsFirstFrame looks for row 30, so the two have to change together.
    winsize size{30, 80, 0, 0};
    child.pid = onPty ? forkpty(&child.master, nullptr, nullptr, &size) : fork();
    if (child.pid == 0) {
        if (!onPty) {
            int nowhere = open("/dev/null", O_RDWR);
            dup2(nowhere, STDIN_FILENO);
            dup2(nowhere, STDOUT_FILENO);
        }
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit keeps the forked copy from running the benchmark's
        // exit handlers and flushing its buffered output a second time; 127 reaches the caller as
        // a failed status.
        _exit(127);
    }
    return child;
}

bool readUntil(PtyChild& child, const std::function<bool(const std::string&)>& done, BenchClock::time_point deadline) {
    while (!done(child.output)) {
        if (BenchClock::now() > deadline) return false;
        readSome(child, 5);
    }
    return true;
}

void keepReading(PtyChild& child, BenchClock::duration duration) {
    auto until = BenchClock::now() + duration;
    while (BenchClock::now() < until) {
        if (child.master >= 0) {
            readSome(child, 50);
            // Reading on keeps the child from blocking on a full terminal buffer; dropping the
            // text keeps a long idle run from growing the benchmark.
            child.output.clear();
        } else {
            usleep(50000);
        }
    }
}

void typeKeys(const PtyChild& child, const std::string& bytes) {
    if (child.master >= 0) (void)!write(child.master, bytes.data(), bytes.size());
}

double processorSeconds(pid_t pid) {
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double nanoseconds = 0;
    schedstat >> nanoseconds;
    return nanoseconds * 1e-9;
}

double timesScheduled(pid_t pid) {
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double nanoseconds = 0, waitingNanoseconds = 0, slices = 0;
    schedstat >> nanoseconds >> waitingNanoseconds >> slices;
    return slices;
}

double peakMegabytesSoFar(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string name;
    double kilobytes = 0;
    while (status >> name) {
        if (name == "VmHWM:") {
            status >> kilobytes;
            break;
        }
        status.ignore(1 << 16, '\n');
    }
    return kilobytes / 1024.0;
}

double processorSecondsAll(pid_t pid) {
    double nanoseconds = 0;
    std::error_code error;
    // With `error` given, a process that is gone yields no tasks instead of an exception. Threads
    // that have already ended are not in the sum.
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double running = 0;
        if (schedstat >> running) nanoseconds += running;
    }
    return nanoseconds * 1e-9;
}

double wakeUpsAll(pid_t pid) {
    double switches = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream status(task.path() / "status");
        std::string name;
        while (status >> name) {
            if (name == "voluntary_ctxt_switches:") {
                double count = 0;
                status >> count;
                switches += count;
                break;
            }
            status.ignore(1 << 16, '\n');
        }
    }
    return switches;
}

double ChildEnd::processorSeconds() const {
    auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

ChildEnd finishChild(PtyChild& child, BenchClock::duration patience) {
    ChildEnd end;
    auto giveUp = BenchClock::now() + patience;
    for (;;) {
        // The child may be blocked writing its last frame, so its output has to be drained while
        // waiting for it to end.
        if (child.master >= 0)
            readSome(child, 5);
        else
            usleep(5000);
        pid_t done = wait4(child.pid, &end.status, WNOHANG, &end.usage);
        if (done == child.pid) break;
        if (BenchClock::now() > giveUp) {
            kill(child.pid, SIGKILL);
            wait4(child.pid, &end.status, 0, &end.usage);
            // Marks the killed child as failed; the resource use from wait4 above is kept.
            end.status = -1;
            break;
        }
    }
    if (child.master >= 0) close(child.master);
    child.master = -1;
    return end;
}

bool showsFirstFrame(const std::string& output) {
    // The reset is searched for from the move to row 30 onwards, as earlier rows may hold resets
    // of their own.
    size_t lastRow = output.find("\x1b[30;1H");
    return lastRow != std::string::npos && output.find("\x1b[0m", lastRow) != std::string::npos;
}
