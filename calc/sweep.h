// The frequency figures of a pad with stray reactance: the frequencies asked for and the
// network's response at each.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/network.h"

namespace calc {

// Linear: equal steps of frequency; logarithmic: equal ratios, as the plot's axis spaces them.
enum class SweepSpacing : uint8_t { linear, logarithmic };

struct FrequencySweep {
    double fromHertz = 0, toHertz = 0;
    long points = 1;  // from `fromHertz` to `toHertz`, both included
    SweepSpacing spacing = SweepSpacing::linear;
    engine::Strays strays;       // of every resistor
    bool packageStrays = false;  // --strays=package: each part has its package's, in place of those
};

std::vector<double> sweepFrequencies(const FrequencySweep& sweep);

// A logarithmic sweep as a whole number of points to each decade, when it is one: the form a
// circuit simulator's decade sweep takes.
std::optional<long> pointsPerDecade(const FrequencySweep& sweep);

// The response from the input to the first output at each frequency; `fault` the first met.
std::vector<engine::NetworkResponse> sweepResponses(const engine::Network& network, const std::vector<double>& values,
                                                    const FrequencySweep& sweep, engine::Fault& fault);

}  // namespace calc
