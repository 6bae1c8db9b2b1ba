// Resistors in parallel and the RX they give, open ones (1e18 Ω) counting 1e-18 S: the same
// cases for the engine and for the parallel calculator's screen.
#pragma once
#include <array>
#include <vector>

namespace parallelCases {

constexpr double open = 1e18;

struct RxCase {
    const char* id;
    std::array<double, 8> resistors;
    double rx;
};

inline const std::vector<RxCase> rxCases{
    {"two equal", {100, 100, open, open, open, open, open, open}, 50},
    {"three", {100, 100, 50, open, open, open, open, open}, 25},
    {"R2 open again", {100, open, 50, open, open, open, open, open}, 100.0 / 3},
    {"one alone", {open, open, open, open, open, open, open, 4700}, 4700},
    {"all eight set", {800, 800, 800, 800, 800, 800, 800, 800}, 100},
    {"limits apart", {0.0001, 1e10, open, open, open, open, open, open}, 0.0001},
    {"all open", {open, open, open, open, open, open, open, open}, 1.25e17},
};

}  // namespace parallelCases
