// The two ways of designing pads timed: the command line's table loop, and the pad screen.
#include "bench/calcDesigns.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/inProcess.h"
#include "calc/runCalc.h"
#include "engine/standardSeries.h"

namespace {

// Processor time of this thread: the table runs on one core.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The table `runs` times over, written to /dev/null.
DesignRate timeTable(const std::vector<std::string>& arguments, size_t rows, int runs) {
    DesignRate rate;
    std::FILE* sink = std::fopen("/dev/null", "w");
    if (sink == nullptr) return rate;
    rate.sound = true;
    const double start = threadSeconds();
    for (int run = 0; run < runs; ++run) rate.sound = rate.sound && calc::runCalc(arguments, sink, stderr) == 0;
    rate.seconds = threadSeconds() - start;
    std::fclose(sink);
    rate.designs = rows * static_cast<size_t>(runs);
    return rate;
}

const std::vector<std::string> table = {"table",      "pi",         "--source=50",  "--load=75",
                                        "--from=5.8", "--to=125.8", "--step=0.001", "--format=csv"};
constexpr size_t tableRows = 120001;

}  // namespace

DesignRate measureCalcTable() {
    return timeTable(table, tableRows, 10);
}

DesignRate measureCalcTableRealised() {
    std::vector<std::string> arguments = table;
    arguments[6] = "--step=0.01";
    arguments.push_back("--series=E24");
    return timeTable(arguments, 12001, 1);
}

DesignRate measureCalcTableOfNetworks() {
    return timeTable({"table", "pi", "--source=50", "--load=75", "--from=6", "--to=8", "--step=0.1", "--series=E192",
                      "--parts=4", "--format=csv"},
                     21, 1);
}

std::vector<PartCost> measureCalcTableParts(const std::string& format, DesignRate& plain,
                                            const std::vector<std::string>& extras) {
    std::vector<std::string> text = table;
    text.back() = "--format=" + format;
    // The best of three: the least disturbed by whatever else the machine runs.
    auto best = [](const std::vector<std::string>& arguments) {
        DesignRate fastest;
        for (int run = 0; run < 3; ++run) {
            const DesignRate rate = timeTable(arguments, tableRows, 1);
            if (run == 0 || (rate.sound && rate.seconds < fastest.seconds)) fastest = rate;
            fastest.sound = fastest.sound && rate.sound;
        }
        return fastest;
    };
    plain = best(text);
    std::vector<PartCost> costs;
    for (const std::string& extra : extras) {
        std::vector<std::string> arguments = text;
        arguments.push_back(extra);
        PartCost cost{extra, best(arguments), 0};
        cost.percent = plain.seconds > 0 ? (cost.rate.seconds / plain.seconds - 1) * 100 : 0;
        costs.push_back(cost);
    }
    return costs;
}

CombineTime measureCalcCombine(const char* series) {
    CombineTime time;
    std::FILE* sink = std::fopen("/dev/null", "w");
    if (sink == nullptr) return time;
    time.sound = true;
    double total = 0;
    // Three targets a decade from 0.1 ohm to 1 Gohm, between the series' values and on them.
    for (int step = -3; step <= 27; ++step) {
        const double target = std::pow(10.0, step / 3.0) * 1.0123;
        const std::vector<std::string> arguments = {"combine", "--target=" + std::to_string(target), "--parts=4",
                                                    std::string("--series=") + series};
        const double start = threadSeconds();
        time.sound = time.sound && calc::runCalc(arguments, sink, stderr) == 0;
        const double seconds = threadSeconds() - start;
        time.worstSeconds = std::max(time.worstSeconds, seconds);
        total += seconds;
        ++time.runs;
    }
    time.meanSeconds = total / static_cast<double>(time.runs);
    std::fclose(sink);
    return time;
}

CombineTime measureCalcStockPads() {
    CombineTime time;
    // 200 values of E96 from 10 ohms up, one to three of each, in a file of its own.
    char path[] = "/tmp/mirdanox-bench-stock-XXXXXX";
    const int descriptor = mkstemp(path);
    if (descriptor < 0) return time;
    std::string text = "value,count\n";
    const std::vector<double> values = engine::seriesValuesBetween(engine::StandardSeries::e96, 10, 1e7);
    for (size_t k = 0; k < 200 && k < values.size(); ++k)
        text += std::to_string(values[k]) + "," + std::to_string(1 + k % 3) + "\n";
    const bool written = write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(descriptor);
    std::FILE* sink = std::fopen("/dev/null", "w");
    if (written && sink != nullptr) {
        time.sound = true;
        double total = 0;
        for (const char* type : {"pi", "tee", "balanced"})
            for (int db = 6; db <= 60; db += 3) {
                const std::vector<std::string> arguments = {"pad",
                                                            type,
                                                            "--source=50",
                                                            "--load=75",
                                                            "--attenuation=" + std::to_string(db),
                                                            std::string("--stock=") + path,
                                                            "--parts=2"};
                const double start = threadSeconds();
                time.sound = time.sound && calc::runCalc(arguments, sink, stderr) == 0;
                const double seconds = threadSeconds() - start;
                time.worstSeconds = std::max(time.worstSeconds, seconds);
                total += seconds;
                ++time.runs;
            }
        time.meanSeconds = total / static_cast<double>(time.runs);
    }
    if (sink != nullptr) std::fclose(sink);
    unlink(path);
    return time;
}

DesignRate measureScreenDesigns(size_t designs) {
    std::vector<std::string> keys = {"1", "F5"};
    for (size_t i = 0; i < designs; ++i) {
        // Five characters over the field's first cells, the rest blanked: a new attenuation each time.
        char value[16];
        std::snprintf(value, sizeof value, "%05.2f", 10 + static_cast<double>(i % 2000) / 100);
        keys.insert(keys.end(), {"Home", std::string("type:") + value, "Space", "Space", "Space", "Space", "Enter"});
    }
    keys.insert(keys.end(), {"Esc"});
    SessionResult session = runHeadlessSession(keys);
    DesignRate rate;
    rate.designs = designs;
    rate.seconds = session.seconds;
    rate.sound = session.status == 0 && session.endedAtMainMenu;
    return rate;
}
