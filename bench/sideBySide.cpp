// The window and the terminal front-ends measured the same way, as children: start-ups taken in
// turns so that a busy moment of the machine falls on both, then each waiting at the main menu
// and in a field with the real clock running.
#include "bench/sideBySide.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>

#include "bench/childProcess.h"
#include "bench/windowWatch.h"

namespace {

// Starts the measured program as a child process over and over, and gathers start-up time, peak
// memory and the cost of waiting into one set of figures, which is then printed against fixed
// targets. The terminal child is observed through the bytes it writes to its pseudo-terminal, the
// window child through a separate X connection that reports painted areas. Both go through the
// same measuring template, which takes the way of counting picture changes as a parameter. A run
// that shows no frame in time or ends with a non-zero status marks its front-end as failed. The
// targets judge the window alone; the terminal's figures stand beside them for comparison.
constexpr auto patience = std::chrono::seconds(20);
constexpr double windowFirstFrameTarget = 0.025;               // s
constexpr double windowMemoryTarget = 12.0;                    // MB
constexpr double menuWakeUpTarget = 2.0;                       // a second
// 1193182 / 65536 is about 18.2 ticks a second, and a third of that about 6.07 blinks. The field
// target allows 1.05 times the smaller of this and the counted changes: 6.3 wake-ups at 6 changes
// a second, but no more than about 6.37 at 10.
constexpr double blinksPerSecond = 1193182.0 / 65536.0 / 3.0;  // the cursor's, one every 3 ticks

double seconds(BenchClock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// Takes a copy, since sorting must not reorder the caller's list. An even count gives the upper of
// the two middle values: 1, 2, 3, 4 gives 3.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// What a child costs while it waits: wake-ups and processor time a second over `duration`,
// and the changes of its picture that `countChanges` counts meanwhile.
template <typename CountChanges>
void measureWaiting(pid_t pid, BenchClock::duration duration, CountChanges countChanges, double& wakeUps,
                    double& changes, double& processor) {
    double wakeUpsBefore = wakeUpsAll(pid), processorBefore = processorSecondsAll(pid);
    BenchClock::time_point from = BenchClock::now();
    int counted = countChanges(duration);
    // The rates are divided by the time that really passed, because the counting may return early
    // when the terminal closes, or a little late.
    double elapsed = seconds(BenchClock::now() - from);
    wakeUps = (wakeUpsAll(pid) - wakeUpsBefore) / elapsed;
    // Processor seconds per elapsed second, as a percentage: 0.005 s used in 10 s gives 0.05.
    processor = (processorSecondsAll(pid) - processorBefore) / elapsed * 100;
    changes = counted / elapsed;
}

// The terminal's picture changes are the bursts of output it writes: reads more than 3 ms apart.
int countTerminalChanges(PtyChild& child, BenchClock::duration duration) {
    // `last` starts at the clock's epoch, normally far back, so that the first burst counts as a
    // change.
    BenchClock::time_point until = BenchClock::now() + duration, last{};
    int changes = 0;
    char bytes[65536];
    for (BenchClock::time_point now = BenchClock::now(); now < until; now = BenchClock::now()) {
        pollfd readable{child.master, POLLIN, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
        // The cast cuts off the fraction of a millisecond, so one is added; otherwise the last
        // fraction would be spent spinning with a timeout of 0. A timeout returns to the loop's
        // own test of the time.
        if (poll(&readable, 1, static_cast<int>(left) + 1) <= 0) continue;
        // The bytes themselves are not looked at, but they must be read, or the child would block
        // once the terminal's buffer is full. End of file or an error ends the count early.
        if (read(child.master, bytes, sizeof bytes) <= 0) break;
        // The gap runs from the previous read, not from the start of the burst: reads at 0, 2, 4
        // and 20 ms are two changes.
        if (BenchClock::now() - last > std::chrono::milliseconds(3)) ++changes;
        last = BenchClock::now();
    }
    return changes;
}

// One start-up, timed from before the child is created. A run that fails adds nothing to the
// figures, so the list of times can be shorter than the number of runs.
bool startTerminal(const std::string& binary, FrontEndFigures& figures) {
    BenchClock::time_point start = BenchClock::now();
    PtyChild child = startChild({binary, "--frontend=terminal"});
    bool shown = readUntil(child, showsFirstFrame, start + patience);
    double took = seconds(BenchClock::now() - start);
    // Read while the child still runs, since a process that has ended has no memory figures left
    // to ask for.
    double peak = peakMegabytesSoFar(child.pid);
    // Two bytes, Esc and x: the hexadecimal escape stops at x, which is not a hexadecimal digit.
    // This is the key that ends the program from its menu.
    typeKeys(child, "\x1bx");
    ChildEnd end = finishChild(child, patience);
    if (!shown || end.status != 0) return false;
    figures.firstFrameSeconds.push_back(took);
    figures.peakMegabytes = std::max(figures.peakMegabytes, peak);
    return true;
}

// Ended as the window's close button ends it (SIGTERM takes the same normal end).
bool startWindow(const std::string& binary, WindowWatch& watch, FrontEndFigures& figures) {
    // `shownAt` is filled in by the watch when the completing report arrives, so its later check
    // of the picture is not part of the time.
    BenchClock::time_point start = BenchClock::now(), shownAt{};
    PtyChild child = startChild({binary, "--frontend=window"}, false);
    bool shown = watch.waitForFirstFrame(start + patience, shownAt);
    double peak = peakMegabytesSoFar(child.pid);
    kill(child.pid, SIGTERM);
    ChildEnd end = finishChild(child, patience);
    // The watch follows one window at a time and ignores new ones until it forgets the old one, so
    // this has to happen after a failed run as well.
    watch.forget();
    if (!shown || end.status != 0) return false;
    figures.firstFrameSeconds.push_back(seconds(shownAt - start));
    figures.peakMegabytes = std::max(figures.peakMegabytes, peak);
    return true;
}

bool waitInTerminal(const std::string& binary, int idleSeconds, FrontEndFigures& figures) {
    PtyChild child = startChild({binary, "--frontend=terminal"});
    if (!readUntil(child, showsFirstFrame, BenchClock::now() + patience)) {
        finishChild(child, patience);
        return false;
    }
    auto count = [&](BenchClock::duration duration) { return countTerminalChanges(child, duration); };
    // The first second still costs what the first blinks and pages touched for the first time cost.
    keepReading(child, std::chrono::seconds(1));
    measureWaiting(child.pid, std::chrono::seconds(idleSeconds), count, figures.menuWakeUps, figures.menuChanges,
                   figures.menuProcessor);
    // Goes from the menu into a field. The second of reading that follows keeps the drawing of the
    // new screen out of the measurement.
    typeKeys(child, "1");
    keepReading(child, std::chrono::seconds(1));
    measureWaiting(child.pid, std::chrono::seconds(idleSeconds), count, figures.fieldWakeUps, figures.fieldChanges,
                   figures.fieldProcessor);
    figures.peakMegabytes = std::max(figures.peakMegabytes, peakMegabytesSoFar(child.pid));
    typeKeys(child, "\x1b");
    // The pause keeps the lone Esc, which leaves the field, apart from the Esc that begins the
    // next key; sent together they could be read as one sequence.
    keepReading(child, std::chrono::milliseconds(300));
    typeKeys(child, "\x1bx");
    ChildEnd end = finishChild(child, patience);
    return end.status == 0;
}

// Success and failure share one ending here, so the child is stopped and its window forgotten even
// when no frame came. The waiting figures then stay at -1.
bool waitInWindow(const std::string& binary, int idleSeconds, WindowWatch& watch, FrontEndFigures& figures) {
    PtyChild child = startChild({binary, "--frontend=window"}, false);
    BenchClock::time_point shownAt{};
    bool shown = watch.waitForFirstFrame(BenchClock::now() + patience, shownAt);
    auto count = [&](BenchClock::duration duration) { return watch.countPictureChanges(duration); };
    if (shown) {
        // The count is thrown away: this second lets the start settle and takes its reports off
        // the queue, which would otherwise be counted as changes at the menu.
        watch.countPictureChanges(std::chrono::seconds(1));
        measureWaiting(child.pid, std::chrono::seconds(idleSeconds), count, figures.menuWakeUps, figures.menuChanges,
                       figures.menuProcessor);
        watch.sendKey('1');
        watch.countPictureChanges(std::chrono::seconds(1));
        measureWaiting(child.pid, std::chrono::seconds(idleSeconds), count, figures.fieldWakeUps, figures.fieldChanges,
                       figures.fieldProcessor);
    }
    figures.peakMegabytes = std::max(figures.peakMegabytes, peakMegabytesSoFar(child.pid));
    kill(child.pid, SIGTERM);
    ChildEnd end = finishChild(child, patience);
    watch.forget();
    return shown && end.status == 0;
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

}  // namespace

SideBySide measureSideBySide(const std::string& binary, int runs, int idleSeconds) {
    SideBySide figures;
    // Opened before any child starts, because only windows created from then on are noticed.
    std::unique_ptr<WindowWatch> watch = WindowWatch::open();
    figures.windowMeasured = watch != nullptr;
    for (int run = 0; run < runs; ++run) {
        // A failure does not stop the runs, and no later success clears the mark.
        if (!startTerminal(binary, figures.terminal)) figures.terminal.failed = true;
        if (watch && !startWindow(binary, *watch, figures.window)) figures.window.failed = true;
    }
    if (!waitInTerminal(binary, idleSeconds, figures.terminal)) figures.terminal.failed = true;
    if (watch && !waitInWindow(binary, idleSeconds, *watch, figures.window)) figures.window.failed = true;
    return figures;
}

bool reportSideBySide(const SideBySide& figures, int idleSeconds) {
    const FrontEndFigures &window = figures.window, &terminal = figures.terminal;
    // Without a window there is no target to miss, so the result is true.
    if (!figures.windowMeasured) {
        std::printf("  window    not measured: no display with the Damage extension to watch a window on\n");
        return true;
    }
    auto slowest = [](const std::vector<double>& values) {
        return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
    };
    double firstFrame = median(window.firstFrameSeconds);
    // A failed window misses every target. Without this test the median of an empty list, 0, would
    // pass as a very fast start.
    bool frameMet = !window.failed && firstFrame < windowFirstFrameTarget;
    bool memoryMet = !window.failed && window.peakMegabytes <= windowMemoryTarget;
    // -1 stands for not measured; testing for at least 0 keeps it from passing as a low rate.
    bool menuMet = !window.failed && window.menuWakeUps >= 0 && window.menuWakeUps <= menuWakeUpTarget;
    // One wake-up for each change of the picture, and the picture changes no more than the cursor
    // blinks (the clock's new second is drawn with a blink); 5 % for the edges of the count.
    bool fieldMet = !window.failed && window.fieldWakeUps >= 0 &&
                    window.fieldWakeUps <= 1.05 * std::min(window.fieldChanges, blinksPerSecond);
    std::printf("  window against terminal (%zu start-ups each, in turns; %d s at the menu, %d s in a field):\n",
                window.firstFrameSeconds.size(), idleSeconds, idleSeconds);
    std::printf("    first painted frame, median (slowest): window %.1f ms (%.1f), terminal %.1f ms (%.1f)  [%s]\n",
                firstFrame * 1e3, slowest(window.firstFrameSeconds) * 1e3, median(terminal.firstFrameSeconds) * 1e3,
                slowest(terminal.firstFrameSeconds) * 1e3, verdict(frameMet));
    std::printf("    peak resident memory (VmHWM): window %.1f MB, terminal %.1f MB  [%s]\n", window.peakMegabytes,
                terminal.peakMegabytes, verdict(memoryMet));
    std::printf(
        "    at the main menu, a second: window %.1f wake-ups, %.1f picture changes, %.3f %% of a core; terminal "
        "%.1f, %.1f, %.3f %%  [%s]\n",
        window.menuWakeUps, window.menuChanges, window.menuProcessor, terminal.menuWakeUps, terminal.menuChanges,
        terminal.menuProcessor, verdict(menuMet));
    std::printf(
        "    in a field, a second: window %.1f wake-ups, %.1f picture changes, %.3f %% of a core; terminal %.1f, "
        "%.1f, %.3f %%  [%s]\n",
        window.fieldWakeUps, window.fieldChanges, window.fieldProcessor, terminal.fieldWakeUps, terminal.fieldChanges,
        terminal.fieldProcessor, verdict(fieldMet));
    return frameMet && memoryMet && menuMet && fieldMet;
}
