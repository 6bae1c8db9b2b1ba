// The session run in-process: a headless host and a terminal host, each timing from the moment
// a key is handed over to the end of the presentation of the frame after it.
#include "bench/inProcess.h"

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "bench/designSession.h"
#include "frontends/headless/headlessHost.h"
#include "frontends/terminal/terminalHost.h"
#include "platform/machine.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "shell/program.h"

namespace {

using Steady = std::chrono::steady_clock;
constexpr double startClock = 10 * 3600.0;

double since(Steady::time_point start) {
    return std::chrono::duration<double>(Steady::now() - start).count();
}

// A figure of /proc/self/status ("VmRSS", "VmHWM") in megabytes.
double statusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    double kilobytes = 0;
    while (status >> name) {
        if (name == field + ":") {
            status >> kilobytes;
            break;
        }
        status.ignore(1 << 16, '\n');
    }
    return kilobytes / 1024.0;
}

bool showsMainMenu(const SeenScreen& seen) {
    std::string row;
    for (int column = 23; column < 40; ++column) row += static_cast<char>(seen.at(column, 16).code);
    return row == "END THE PROGRAMME";
}

class TimedHeadlessHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    platform::Wake waitForInput(platform::Machine& machine, bool acceptKeys, double wakeAt) override {
        if (keyAt) ++keysWithoutFrame;
        platform::Wake wake = HeadlessHost::waitForInput(machine, acceptKeys, wakeAt);
        keyAt.reset();
        if (wake == platform::Wake::input) keyAt = Steady::now();
        return wake;
    }
    void present(const platform::Video& video, const platform::ScreenDescription& description) override {
        HeadlessHost::present(video, description);
        if (!keyAt) return;
        latencies.seconds.push_back(since(*keyAt));
        keyAt.reset();
    }
    Latencies latencies;
    size_t keysWithoutFrame = 0;

private:
    std::optional<Steady::time_point> keyAt;
};

// The terminal host with a clock that stands still while the program waits for keys (so no blink
// or clock frame mixes with the frames of keys) and steps a tick at a time through the pauses.
// It counts the frames it presents, the keys it hands over and the waits for keys that follow,
// so that the sender knows when a key has been dealt with, frame or no frame.
class TimedTerminalHost : public TerminalHost {
public:
    using TerminalHost::TerminalHost;
    double secondsSinceMidnight() override { return seconds; }
    platform::Wake waitForInput(platform::Machine& machine, bool acceptKeys, double wakeAt) override {
        if (!acceptKeys) {
            seconds = platform::nextTickSeconds(seconds) + 1e-7;
            return platform::Wake::tick;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++waits;
        }
        changed.notify_all();
        if (stop) return platform::Wake::ended;
        platform::Wake wake = TerminalHost::waitForInput(machine, true, wakeAt);
        if (wake == platform::Wake::input) {
            std::lock_guard<std::mutex> lock(mutex);
            ++keysTaken;
            waitsAtKey = waits;
        }
        return wake;
    }
    void present(const platform::Video& video, const platform::ScreenDescription& description) override {
        TerminalHost::present(video, description);
        shownVideo = &video;
        Steady::time_point now = Steady::now();
        std::lock_guard<std::mutex> lock(mutex);
        ++presentations;
        lastPresented = now;
    }
    // The machine's video, as presented last, holds the screen the keys left.
    void inputExhausted() override {
        if (shownVideo != nullptr) finalScreen = seeScreen(*shownVideo);
    }

    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable changed;
    uint64_t presentations = 0, keysTaken = 0, waits = 0, waitsAtKey = 0;
    Steady::time_point lastPresented;
    SeenScreen finalScreen;

private:
    double seconds = startClock;
    const platform::Video* shownVideo = nullptr;
};

}  // namespace

double Latencies::quantile(double q) const {
    if (seconds.empty()) return 0;
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    size_t index = std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size())));
    return sorted[index];
}

SessionResult runHeadlessSession(const std::vector<std::string>& keys) {
    std::string error;
    auto script = parseKeyScript(keyScript(keys), error);
    SessionResult result;
    if (!script) return result;
    TimedHeadlessHost host(*script, {}, startClock);
    Steady::time_point start = Steady::now();
    result.status = runProgram(host, {});
    result.seconds = since(start);
    result.keys = keys.size();
    result.keyToFrame = host.latencies;
    result.keysWithoutFrame = host.keysWithoutFrame;
    result.endedAtMainMenu = showsMainMenu(host.finalScreen);
    return result;
}

namespace {

// Runs the program on `host`, a terminal front-end on the slave side of a pseudo-terminal, while
// `send` writes keys to the master side from a thread of its own and another thread drains what
// the program draws; then gives the terminal back and closes both sides. The program's status.
template <typename Send>
int runOnPseudoTerminal(TimedTerminalHost& host, int master, int slave, double& seconds, Send send) {
    std::atomic<bool> reading{true};
    std::thread reader([&] {
        char bytes[65536];
        while (reading) {
            pollfd readable{master, POLLIN, 0};
            if (poll(&readable, 1, 20) > 0 && read(master, bytes, sizeof bytes) <= 0) break;
        }
    });
    std::thread writer(send);
    Steady::time_point start = Steady::now();
    const int status = runProgram(host, {});
    seconds = since(start);
    writer.join();
    host.restore();
    reading = false;
    reader.join();
    close(master);
    close(slave);
    return status;
}

}  // namespace

SessionResult runTerminalSession(const std::vector<std::string>& keys) {
    SessionResult result;
    int master = -1, slave = -1;
    winsize size{30, 80, 0, 0};
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return result;
    // Each key is sent whole, so a lone Esc need not wait long for the rest of a sequence.
    TimedTerminalHost host(slave, slave, ColourDepth::trueColour, std::chrono::milliseconds(5));
    std::string error;
    if (!host.start(error)) return result;

    result.status = runOnPseudoTerminal(host, master, slave, result.seconds, [&] {
        for (const std::string& key : keys) {
            std::unique_lock<std::mutex> lock(host.mutex);
            uint64_t framesBefore = host.presentations, keysBefore = host.keysTaken;
            std::string bytes = terminalBytes(key);
            Steady::time_point sent = Steady::now();
            (void)!write(master, bytes.data(), bytes.size());
            // Dealt with once the program waits for keys again after taking this one.
            host.changed.wait_for(lock, std::chrono::seconds(5),
                                  [&] { return host.keysTaken > keysBefore && host.waits > host.waitsAtKey; });
            if (host.presentations == framesBefore) {
                ++result.keysWithoutFrame;
            } else if (key == "Esc") {
                ++result.escapesLeftOut;
            } else {
                result.keyToFrame.seconds.push_back(std::chrono::duration<double>(host.lastPresented - sent).count());
            }
        }
        host.stop = true;
    });
    result.keys = keys.size();
    result.endedAtMainMenu = showsMainMenu(host.finalScreen);
    return result;
}

SoakResult runTerminalSoak(const std::vector<std::string>& session, size_t minimumKeys) {
    SoakResult result;
    int master = -1, slave = -1;
    winsize size{30, 80, 0, 0};
    if (session.empty() || openpty(&master, &slave, nullptr, nullptr, &size) != 0) return result;
    TimedTerminalHost host(slave, slave, ColourDepth::trueColour, std::chrono::milliseconds(5));
    std::string error;
    if (!host.start(error)) return result;

    size_t passes = (minimumKeys + session.size() - 1) / session.size();
    result.status = runOnPseudoTerminal(host, master, slave, result.seconds, [&] {
        for (size_t pass = 0; pass < passes; ++pass) {
            for (const std::string& key : session) {
                std::unique_lock<std::mutex> lock(host.mutex);
                uint64_t keysBefore = host.keysTaken;
                std::string bytes = terminalBytes(key);
                (void)!write(master, bytes.data(), bytes.size());
                host.changed.wait_for(lock, std::chrono::seconds(5),
                                      [&] { return host.keysTaken > keysBefore && host.waits > host.waitsAtKey; });
            }
            if (pass == 0) {
                result.startMegabytes = statusMegabytes("VmRSS");
                result.peakStartMegabytes = statusMegabytes("VmHWM");
            }
        }
        result.endMegabytes = statusMegabytes("VmRSS");
        result.peakEndMegabytes = statusMegabytes("VmHWM");
        host.stop = true;
    });
    result.keys = passes * session.size();
    result.endedAtMainMenu = showsMainMenu(host.finalScreen);
    return result;
}
