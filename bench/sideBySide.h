// The window front-end against the terminal front-end, started and left waiting the same way:
// the first painted frame, peak memory, and wake-ups a second at the main menu and in a field.
#pragma once
#include <string>
#include <vector>

struct FrontEndFigures {
    std::vector<double> firstFrameSeconds;           // from the start of the child to its first frame shown
    double peakMegabytes = 0;                        // the largest peak resident memory of its runs
    double menuWakeUps = -1, fieldWakeUps = -1;      // a second, every thread of the process
    double menuChanges = -1, fieldChanges = -1;      // of the picture a second (the window: X's count)
    double menuProcessor = -1, fieldProcessor = -1;  // % of one core
    bool failed = false;
};

struct SideBySide {
    FrontEndFigures window, terminal;
    bool windowMeasured = false;  // there was a display with the Damage extension
};

// `runs` start-ups of each, interleaved, then each left `idleSeconds` at the main menu and as
// long in the first field of the Pi pad screen.
SideBySide measureSideBySide(const std::string& binary, int runs, int idleSeconds);

// Prints the figures against their targets; false when the window missed one.
bool reportSideBySide(const SideBySide& figures, int idleSeconds);
