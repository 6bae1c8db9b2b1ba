// Frequency sweeps: linear steps, as a circuit simulator's linear AC analysis takes them.
#include "calc/sweep.h"

namespace calc {

std::vector<double> sweepFrequencies(const FrequencySweep& sweep) {
    std::vector<double> hertz;
    for (long k = 0; k < sweep.points; ++k)
        hertz.push_back(sweep.points == 1
                            ? sweep.fromHertz
                            : sweep.fromHertz + (sweep.toHertz - sweep.fromHertz) * static_cast<double>(k) /
                                                    static_cast<double>(sweep.points - 1));
    return hertz;
}

std::vector<engine::NetworkResponse> sweepResponses(const engine::Network& network, const std::vector<double>& values,
                                                    const FrequencySweep& sweep, engine::Fault& fault) {
    std::vector<engine::NetworkResponse> responses;
    for (double hertz : sweepFrequencies(sweep)) {
        responses.push_back(engine::networkResponse(network, values, hertz, sweep.strays));
        if (fault == engine::Fault::none) fault = responses.back().fault;
    }
    return responses;
}

}  // namespace calc
