// The benchmark: keys per second through the whole program, the time from a key to its frame in
// the headless and terminal front-ends, start-up to the first frame, processor use while the main
// menu waits with the real clock running, the window against the terminal (first frame, memory,
// wake-ups), and peak memory; each against its target.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/calcDesigns.h"
#include "bench/childProcess.h"
#include "bench/designSession.h"
#include "bench/inProcess.h"
#include "bench/sideBySide.h"

namespace {

struct Settings {
    std::string binary = MIRDANOX_BINARY;
    size_t sessionKeys = 10000;
    int idleSeconds = 10;
    int startupRuns = 20;
    size_t soakKeys = 0;          // when set, only the soak is run
    bool onlySideBySide = false;  // only the window against the terminal
    bool onlyPartCosts = false;   // only what the parts' stress and package checks cost a table
};

constexpr double idleTarget = 0.05;         // % of one core
constexpr double wakeUpTarget = 4.0;        // per second, at the main menu
constexpr double keyToFrameTarget = 0.002;  // s, 99th percentile
constexpr double startupTarget = 0.050;     // s, terminal
constexpr double memoryTarget = 20.0;       // MB
constexpr auto patience = std::chrono::seconds(20);
constexpr double calcTableTarget = 100000;      // designs per second, CSV, one core
constexpr double realisedTableTarget = 100000;  // the same, each design built from E24 values
constexpr double partCostTarget = 10;           // per cent of a text table's time the stress or a package adds
constexpr double combineTarget = 0.5;           // s of processor time, one calc combine --parts=4 --series=E24
constexpr double stockPadTarget = 0.5;          // s of processor time, one pad from 200 stocked values, --parts=2

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

// Sorts its own copy, so the caller's order is kept. An even count gives the upper of the two
// middle values: of 1, 2, 3 and 4 it returns 3. An empty list gives 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool parseSettings(int argc, char** argv, Settings& settings) {
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        auto value = [&](const char* name) -> const char* {
            std::string prefix = std::string(name) + "=";
            return argument.rfind(prefix, 0) == 0 ? argv[i] + prefix.size() : nullptr;
        };
        if (const char* text = value("--binary")) {
            settings.binary = text;
        } else if (const char* keys = value("--keys")) {
            settings.sessionKeys = static_cast<size_t>(std::max(100L, std::atol(keys)));
        } else if (const char* seconds = value("--idle-seconds")) {
            settings.idleSeconds = std::max(1, std::atoi(seconds));
        } else if (const char* runs = value("--startup-runs")) {
            settings.startupRuns = std::max(1, std::atoi(runs));
        } else if (argument == "--side-by-side") {
            settings.onlySideBySide = true;
        } else if (argument == "--part-costs") {
            settings.onlyPartCosts = true;
        } else if (const char* soak = value("--soak")) {
            settings.soakKeys = static_cast<size_t>(std::max(1L, std::atol(soak)));
        } else {
            std::fprintf(stderr,
                         "usage: mirdanox_bench [--binary=PATH] [--keys=N] [--idle-seconds=N] [--startup-runs=N]\n"
                         "       mirdanox_bench --side-by-side [--binary=PATH] [--idle-seconds=N] [--startup-runs=N]\n"
                         "       mirdanox_bench --soak=KEYS\n"
                         "       mirdanox_bench --part-costs\n");
            return false;
        }
    }
    return true;
}

struct Startups {
    std::vector<double> seconds, processor;
    double peakMegabytes = 0;
    bool failed = false;
};

// The terminal front-end started afresh, to its first frame, and ended with Alt+X.
Startups measureStartups(const Settings& settings) {
    Startups result;
    for (int run = 0; run < settings.startupRuns; ++run) {
        // Taken before the fork, so that creating the process and loading the program count as
        // start-up.
        BenchClock::time_point start = BenchClock::now();
        PtyChild child = startChild({settings.binary, "--frontend=terminal"});
        bool shown = readUntil(child, showsFirstFrame, start + patience);
        double seconds = std::chrono::duration<double>(BenchClock::now() - start).count();
        typeKeys(child, "\x1bx");
        ChildEnd end = finishChild(child, patience);
        if (!shown || end.status != 0) {
            result.failed = true;
            return result;
        }
        result.seconds.push_back(seconds);
        // Covers the child's whole life, its ending included, which is what the idle run has to
        // subtract, as it ends its child the same way.
        result.processor.push_back(end.processorSeconds());
        result.peakMegabytes = std::max(result.peakMegabytes, end.peakMegabytes());
    }
    return result;
}

// -1 stands for not measured: an idle run that breaks off returns these defaults, and main tells a
// failed run by a negative percentFromUsage.
struct Idle {
    double percentFromUsage = -1, percentFromScheduler = -1, wakeUpsPerSecond = -1, peakMegabytes = 0;
    // Without the test for >= 0 an unmeasured run would pass, since -1 lies below both limits.
    // Wake-ups may equal their target; the processor share must stay under its own.
    bool met() const {
        return percentFromScheduler >= 0 && percentFromScheduler < idleTarget && wakeUpsPerSecond <= wakeUpTarget;
    }
};

// The main menu waiting for `idleSeconds` with the real clock running (blink and clock), in the
// terminal: processor time from getrusage of the ended child less what a start-up alone costs,
// and, as a check, from the scheduler's count over the idle time alone.
Idle measureTerminalIdle(const Settings& settings, double startupProcessor) {
    Idle idle;
    PtyChild child = startChild({settings.binary, "--frontend=terminal"});
    if (!readUntil(child, showsFirstFrame, BenchClock::now() + patience)) {
        finishChild(child, patience);
        return idle;
    }
    // What the first second still costs (the first blinks and clock, pages touched for the first
    // time) is not what waiting costs.
    keepReading(child, std::chrono::seconds(1));
    BenchClock::time_point from = BenchClock::now();
    // These counters come from /proc, so they have to be read while the child is alive, and the
    // second pair before Alt+X, or the work of ending would count as idling.
    double before = processorSeconds(child.pid), scheduledBefore = timesScheduled(child.pid);
    keepReading(child, std::chrono::seconds(settings.idleSeconds));
    double after = processorSeconds(child.pid), scheduledAfter = timesScheduled(child.pid);
    double seconds = std::chrono::duration<double>(BenchClock::now() - from).count();
    typeKeys(child, "\x1bx");
    ChildEnd end = finishChild(child, patience);
    if (end.status != 0) return idle;
    // This total also covers the settling second. The start-up cost is a median of other runs and
    // may exceed it, hence the floor at 0. For example 0.034 s less 0.030 s, over 10 s, is 0.04 %.
    idle.percentFromUsage = std::max(0.0, end.processorSeconds() - startupProcessor) / seconds * 100;
    idle.percentFromScheduler = (after - before) / seconds * 100;
    idle.wakeUpsPerSecond = (scheduledAfter - scheduledBefore) / seconds;
    idle.peakMegabytes = end.peakMegabytes();
    return idle;
}

// The session over and over, at least `soakKeys` keys, through the terminal front-end.
int runSoak(const Settings& settings) {
    // One pass of the soak. runTerminalSoak rounds up to whole passes: with 10000 keys a pass,
    // --soak=25000 plays 30000.
    std::vector<std::string> session = designSession(settings.sessionKeys);
    SoakResult soak = runTerminalSoak(session, settings.soakKeys);
    // The exit status of the soak rests on this alone; a memory peak over the target prints MISSED
    // and still returns 0.
    bool sound = soak.status == 0 && soak.endedAtMainMenu;
    std::printf("MIRDANOX soak: %zu keys through the terminal front-end on a pseudo-terminal in %.0f s\n", soak.keys,
                soak.seconds);
    std::printf(
        "  resident memory after the first %zu keys %.1f MB (peak %.1f MB), at the end %.1f MB (peak %.1f MB)"
        "  [%s]\n",
        session.size(), soak.startMegabytes, soak.peakStartMegabytes, soak.endMegabytes, soak.peakEndMegabytes,
        verdict(soak.peakEndMegabytes < memoryTarget));
    if (!sound) std::fprintf(stderr, "mirdanox_bench: the soak did not end at the main menu\n");
    return sound ? 0 : 1;
}

void reportSession(const char* frontEnd, const SessionResult& result) {
    std::printf("  %-9s key to frame: median %.3f ms, 99th percentile %.3f ms over %zu keys", frontEnd,
                result.keyToFrame.quantile(0.5) * 1e3, result.keyToFrame.quantile(0.99) * 1e3,
                result.keyToFrame.seconds.size());
    if (result.escapesLeftOut > 0)
        std::printf(" (%zu lone Esc keys left out: an Esc first waits for the rest of a sequence)",
                    result.escapesLeftOut);
    std::printf("  [%s]\n", verdict(result.keyToFrame.quantile(0.99) < keyToFrameTarget));
}

}  // namespace

// A table as text and as CSV, plain, with the parts' stress and with a package: false when a run
// failed.
bool reportPartCosts() {
    bool sound = true;
    for (const char* format : {"text", "csv"}) {
        DesignRate plain;
        const std::vector<PartCost> costs = measureCalcTableParts(format, plain, {"--stress", "--package=1206"});
        sound = sound && plain.sound;
        std::printf("  calc      table as %s: %.0f designs per second over %zu designs\n", format, plain.perSecond(),
                    plain.designs);
        for (const PartCost& cost : costs) {
            sound = sound && cost.rate.sound;
            std::printf("  calc      the same with %s: %.0f designs per second, %+.0f %% of the time  [%s]\n",
                        cost.extra.c_str(), cost.rate.perSecond(), cost.percent,
                        verdict(cost.rate.sound && cost.percent <= partCostTarget));
        }
    }
    return sound;
}

// One calc combine of four parts, over E24 against its target and over E192; false when a run failed.
bool reportCalcCombine() {
    // The worst target, not the mean, is held against the limit, and only for E24. E192 is printed
    // without a verdict, yet a failed E192 run still fails the benchmark.
    const CombineTime e24 = measureCalcCombine("E24"), e192 = measureCalcCombine("E192");
    std::printf(
        "  calc      combine --parts=4 --series=E24: %.4f s worst, %.4f s mean of processor time over %zu "
        "targets  [%s]\n",
        e24.worstSeconds, e24.meanSeconds, e24.runs, verdict(e24.sound && e24.worstSeconds < combineTarget));
    std::printf("  calc      combine --parts=4 --series=E192: %.3f s worst, %.3f s mean over %zu targets\n",
                e192.worstSeconds, e192.meanSeconds, e192.runs);
    return e24.sound && e192.sound;
}

// Pads from a stock of 200 values against their target; false when a run failed.
bool reportCalcStockPads() {
    const CombineTime stock = measureCalcStockPads();
    std::printf(
        "  calc      pad --stock (200 values) --parts=2: %.4f s worst, %.4f s mean of processor time over %zu "
        "pads  [%s]\n",
        stock.worstSeconds, stock.meanSeconds, stock.runs, verdict(stock.sound && stock.worstSeconds < stockPadTarget));
    return stock.sound;
}

// The one measure the settings ask for alone, with the status of the run; none for them all.
std::optional<int> runOneMeasure(const Settings& settings) {
    if (settings.soakKeys > 0) return runSoak(settings);
    if (settings.onlyPartCosts) return reportPartCosts() ? 0 : 1;
    if (settings.onlySideBySide) {
        SideBySide figures = measureSideBySide(settings.binary, settings.startupRuns, settings.idleSeconds);
        reportSideBySide(figures, settings.idleSeconds);
        return figures.window.failed || figures.terminal.failed ? 1 : 0;
    }
    return std::nullopt;
}

int main(int argc, char** argv) {
    Settings settings;
    if (!parseSettings(argc, argv, settings)) return 64;
    setenv("COLORTERM", "truecolor", 1);
    if (std::getenv("TERM") == nullptr) setenv("TERM", "xterm-256color", 1);
    if (const std::optional<int> status = runOneMeasure(settings)) return *status;
    std::vector<std::string> session = designSession(settings.sessionKeys);
    bool sound = true;

    std::printf("MIRDANOX benchmark: %s, %u processors\n", settings.binary.c_str(),
                std::thread::hardware_concurrency());

    SessionResult headless;
    std::vector<double> rates;
    for (int run = 0; run < 3; ++run) {
        SessionResult result = runHeadlessSession(session);
        sound = sound && result.status == 0 && result.endedAtMainMenu;
        rates.push_back(static_cast<double>(result.keys) / result.seconds);
        if (run == 0 || result.seconds < headless.seconds) headless = result;
    }
    std::printf("  headless  design session of %zu keys: %.0f keys per second (median of 3 runs)\n", session.size(),
                median(rates));
    reportSession("headless", headless);

    SessionResult terminal = runTerminalSession(session);
    sound = sound && terminal.status == 0 && terminal.endedAtMainMenu;
    reportSession("terminal", terminal);
    if (terminal.keysWithoutFrame > 0)
        std::printf("            %zu keys changed nothing on the screen and are not counted\n",
                    terminal.keysWithoutFrame);

    PtyChild headlessChild =
        startChild({settings.binary, "--frontend=headless", "--clock=10:00:00", "--keys=" + keyScript(session)}, false);
    ChildEnd headlessEnd = finishChild(headlessChild, std::chrono::seconds(120));
    sound = sound && headlessEnd.status == 0;

    Startups startups = measureStartups(settings);
    sound = sound && !startups.failed;
    double startup = median(startups.seconds);
    std::printf(
        "  terminal  start-up to the first frame: median %.1f ms, slowest %.1f ms of %zu runs  [%s]\n", startup * 1e3,
        startups.seconds.empty() ? 0 : *std::max_element(startups.seconds.begin(), startups.seconds.end()) * 1e3,
        startups.seconds.size(), verdict(!startups.failed && startup < startupTarget));

    Idle terminalIdle = measureTerminalIdle(settings, median(startups.processor));
    sound = sound && terminalIdle.percentFromUsage >= 0;
    std::printf(
        "  terminal  idle at the main menu for %d s: %.3f %% of one core (scheduler; %.3f %% from getrusage less a "
        "start-up), %.1f wake-ups per second  [%s]\n",
        settings.idleSeconds, terminalIdle.percentFromScheduler, terminalIdle.percentFromUsage,
        terminalIdle.wakeUpsPerSecond, verdict(terminalIdle.met()));
    SideBySide sideBySide = measureSideBySide(settings.binary, settings.startupRuns, settings.idleSeconds);
    sound = sound && !sideBySide.terminal.failed && !sideBySide.window.failed;
    reportSideBySide(sideBySide, settings.idleSeconds);

    DesignRate table = measureCalcTable();
    DesignRate realised = measureCalcTableRealised();
    DesignRate screen = measureScreenDesigns(2000);
    sound = sound && table.sound && realised.sound && screen.sound;
    std::printf("  calc      table to CSV: %.0f designs per second on one core over %zu designs  [%s]\n",
                table.perSecond(), table.designs, verdict(table.sound && table.perSecond() >= calcTableTarget));
    std::printf("  calc      table to CSV built from E24 values: %.0f designs per second over %zu designs  [%s]\n",
                realised.perSecond(), realised.designs,
                verdict(realised.sound && realised.perSecond() >= realisedTableTarget));
    std::printf("  headless  pad screen, attenuations typed: %.0f designs per second over %zu designs\n",
                screen.perSecond(), screen.designs);
    sound = reportPartCosts() && sound;
    const DesignRate networks = measureCalcTableOfNetworks();
    sound = sound && networks.sound;
    std::printf("  calc      table --parts=4 --series=E192: %.3f s of processor time a row over %zu rows\n",
                networks.designs > 0 ? networks.seconds / static_cast<double>(networks.designs) : 0, networks.designs);
    sound = reportCalcCombine() && sound;
    sound = reportCalcStockPads() && sound;
    double peak = std::max({headlessEnd.peakMegabytes(), startups.peakMegabytes, terminalIdle.peakMegabytes});
    std::printf("  peak resident memory: %.1f MB headless (the session), %.1f MB terminal", headlessEnd.peakMegabytes(),
                std::max(startups.peakMegabytes, terminalIdle.peakMegabytes));
    if (sideBySide.windowMeasured) std::printf(", %.1f MB window", sideBySide.window.peakMegabytes);
    std::printf("  [%s]\n", verdict(std::max(peak, sideBySide.window.peakMegabytes) < memoryTarget));
    if (!sound) {
        std::fprintf(stderr, "mirdanox_bench: a run did not go as planned (the session must end at the main menu)\n");
        return 1;
    }
    return 0;
}
