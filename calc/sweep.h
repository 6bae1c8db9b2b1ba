// The frequency figures of a pad with stray reactance: the frequencies asked for and the
// network's response at each.
#pragma once
#include <vector>

#include "engine/network.h"

namespace calc {

struct FrequencySweep {
    double fromHertz = 0, toHertz = 0;
    long points = 1;             // from `fromHertz` to `toHertz`, evenly spaced, both included
    engine::Strays strays;       // of every resistor
    bool packageStrays = false;  // --strays=package: each part has its package's, in place of those
};

std::vector<double> sweepFrequencies(const FrequencySweep& sweep);

// The response from the input to the first output at each frequency; `fault` the first met.
std::vector<engine::NetworkResponse> sweepResponses(const engine::Network& network, const std::vector<double>& values,
                                                    const FrequencySweep& sweep, engine::Fault& fault);

}  // namespace calc
