// The entry limits a pad design derives from its impedances and source power, and the levels in
// watts and volts.
#pragma once
#include "engine/padTypes.h"

namespace engine {

struct ValueLimits {
    double lowest = 0, highest = 0;
};

// Resistors within a factor around sqrt(Zs x Zl): Pi and balanced from s / 10^4 to s x 10^6,
// the Tee from s / 10^6 to s x 10^4.
ValueLimits resistorLimits(PadType type, double sourceOhms, double loadOhms);

constexpr ValueLimits impedanceLimits{1, 10000};
constexpr ValueLimits sourceWattsLimits{0.001, 10000};

// The load power a level design may ask for: at most a little below what the minimum-loss pad
// passes (`minimumLossRatio` with its margin), at least about 126 dB below the source.
ValueLimits loadWattsLimits(double sourceWatts, double minimumLossRatio);

// A level in volts is the voltage across the matching resistance.
double wattsFromVolts(long double volts, double ohms);
double voltsFromWatts(double watts, double ohms);
ValueLimits voltsLimits(ValueLimits watts, double ohms);

}  // namespace engine
