// Frequency sweeps in linear or logarithmic steps, as a circuit simulator's AC analyses take them.
#include "calc/sweep.h"

#include <cmath>

namespace calc {

std::vector<double> sweepFrequencies(const FrequencySweep& sweep) {
    std::vector<double> hertz;
    hertz.reserve(static_cast<size_t>(sweep.points));
    for (long k = 0; k < sweep.points; ++k) {
        if (sweep.points == 1 || k == 0) {
            hertz.push_back(sweep.fromHertz);
            continue;
        }
        // The last point is the end itself, not the rounding of a power or a sum.
        if (k == sweep.points - 1) {
            hertz.push_back(sweep.toHertz);
            continue;
        }
        const double fraction = static_cast<double>(k) / static_cast<double>(sweep.points - 1);
        hertz.push_back(sweep.spacing == SweepSpacing::logarithmic
                            ? sweep.fromHertz * std::pow(sweep.toHertz / sweep.fromHertz, fraction)
                            : sweep.fromHertz + (sweep.toHertz - sweep.fromHertz) * fraction);
    }
    return hertz;
}

std::optional<long> pointsPerDecade(const FrequencySweep& sweep) {
    if (sweep.spacing != SweepSpacing::logarithmic || sweep.points < 2) return std::nullopt;
    const double perDecade = static_cast<double>(sweep.points - 1) / std::log10(sweep.toHertz / sweep.fromHertz);
    const double whole = std::round(perDecade);
    if (whole < 1 || std::abs(perDecade - whole) > 1e-9 * whole) return std::nullopt;
    return static_cast<long>(whole);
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
