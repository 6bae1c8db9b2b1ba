// The closest preferred value: the value's decade, its neighbours in both series, the nearest.
#include "engine/preferredValue.h"

#include <cmath>

namespace engine {

int onePercentStep(int index) {
    return static_cast<int>(std::round(std::exp(index * std::log(10.0L) / 96) * 100));
}

PreferredChoice choosePreferredValue(long double value) {
    PreferredChoice choice;
    if (!(value > 0)) return choice;
    choice.found = true;
    // A value less than a factor 1.000000001 below a power of ten counts in that power's decade.
    long double exponent = std::log(value * 10000000010.0L) / std::log(10.0L);
    long double k = std::trunc(exponent) - 10;
    choice.decade = std::exp(k * std::log(10.0L));

    long double lower5 = 1, upper5 = 1;
    for (uint8_t tenfold : e24Values) {
        lower5 = upper5;
        upper5 = tenfold / 10.0L;
        if (value < upper5 * choice.decade) break;
    }
    long double lower1 = 1, upper1 = 1;
    for (int i = 0; i <= 96; ++i) {
        lower1 = upper1;
        upper1 = onePercentStep(i) / 100.0L;
        if (value < upper1 * choice.decade) break;
    }

    // In this order, so that on equal distance the 5 % series and the upper neighbour win.
    const std::array<long double, 4> candidates{upper5, lower5, upper1, lower1};
    const long double ratio = value / choice.decade;
    long double best = 10;
    for (size_t i = 0; i < candidates.size(); ++i) {
        long double distance = std::fabs(ratio - candidates[i]);
        if (distance < best) {
            best = distance;
            choice.mantissa = candidates[i];
            choice.fivePercent = i < 2;
        }
    }
    return choice;
}

}  // namespace engine
