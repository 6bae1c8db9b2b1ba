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
