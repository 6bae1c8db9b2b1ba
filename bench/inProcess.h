// The measurements taken inside the benchmark's own process: the design session through the
// headless front-end, and through the terminal front-end on a pseudo-terminal.
#pragma once
#include <string>
#include <vector>

// Times from a key to the frame that shows it, in seconds.
struct Latencies {
    std::vector<double> seconds;
    double quantile(double q) const;
};

struct SessionResult {
    size_t keys = 0;
    double seconds = 0;
    Latencies keyToFrame;
    int status = -1;
    bool endedAtMainMenu = false;
    size_t keysWithoutFrame = 0;
    size_t escapesLeftOut = 0;  // terminal: a lone Esc waits for the rest of a sequence first
};

SessionResult runHeadlessSession(const std::vector<std::string>& keys);
SessionResult runTerminalSession(const std::vector<std::string>& keys);

// A long run of the session over and over through the terminal front-end, resident memory taken
// after the first pass and at the end: memory that grows with the keys shows there.
struct SoakResult {
    size_t keys = 0;
    double seconds = 0;
    double startMegabytes = 0, endMegabytes = 0;          // resident after the first pass, at the end
    double peakStartMegabytes = 0, peakEndMegabytes = 0;  // the process's peak by then
    int status = -1;
    bool endedAtMainMenu = false;
};
SoakResult runTerminalSoak(const std::vector<std::string>& session, size_t minimumKeys);
