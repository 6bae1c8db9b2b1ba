// Entry limits and level units of a pad design.
#include "engine/padLimits.h"

#include <cmath>

namespace engine {

namespace {

// Index 0 is the narrow factor and index 1 the wide one; the type decides which of them divides
// and which multiplies.
constexpr double resistorLimitFactors[2] = {1e4, 1e6};
constexpr double loadLimitDivisor = 4e12, loadLimitFactor = 0.99925;

}  // namespace

ValueLimits resistorLimits(PadType type, double sourceOhms, double loadOhms) {
    double s = std::sqrt(sourceOhms * loadOhms);
    bool tee = type == PadType::tee;
    // With 50 and 50 ohms s is 50: a Pi gets 0.005 to 5e7 ohms, a Tee 0.00005 to 5e5. The ranges
    // mirror each other because synthesis turns a Tee arm R into Zs x Zl / R for the Pi.
    return {s / resistorLimitFactors[tee ? 1 : 0], s * resistorLimitFactors[tee ? 0 : 1]};
}

ValueLimits loadWattsLimits(double sourceWatts, double minimumLossRatio) {
    return {sourceWatts / loadLimitDivisor, loadLimitFactor / minimumLossRatio * sourceWatts};
}

double wattsFromVolts(long double volts, double ohms) {
    return static_cast<double>(volts * volts / ohms);
}

double voltsFromWatts(double watts, double ohms) {
    return std::sqrt(watts * ohms);
}

ValueLimits voltsLimits(ValueLimits watts, double ohms) {
    return {voltsFromWatts(watts.lowest, ohms), voltsFromWatts(watts.highest, ohms)};
}

}  // namespace engine
