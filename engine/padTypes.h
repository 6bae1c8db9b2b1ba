// The kinds of pad, their resistors, and the bounds that tell a value from one not yet given.
#pragma once
#include <cstdint>

namespace engine {

enum class PadType : uint8_t { pi = 1, tee = 2, balanced = 3 };

// A value that was not given is held as 10^18; given values lie far below these bounds.
constexpr double unsetValue = 1e18;
constexpr double enteredImpedanceBound = 100000.0;
constexpr double enteredResistorBound = 10000000010.0;

// dB from the natural logarithm of a power ratio (10 / ln 10) and of a voltage ratio (20 / ln 10).
constexpr long double powerDbPerNeper = 4.342944819032515L;
constexpr long double voltageDbPerNeper = 8.68588963806503L;
constexpr double highestAttenuationDb = 126.05;

// R1 and R3 are the shunt arms of a Pi or balanced pad (source end, load end) and the series
// arms of a Tee; R2 is the series arm of a Pi, the shunt of a Tee, and each of the two equal
// series halves (R2 and R4) of a balanced pad.
struct PadResistors {
    double r1 = unsetValue, r2 = unsetValue, r3 = unsetValue;
};

// The whole series resistance of a Pi or balanced pad: R2, or R2 + R4 of the balanced pad.
inline long double seriesResistance(PadType type, const PadResistors& resistors) {
    return type == PadType::balanced ? 2.0L * resistors.r2 : static_cast<long double>(resistors.r2);
}

inline bool impedanceGiven(double ohms) {
    return ohms <= enteredImpedanceBound;
}
inline bool resistorsGiven(const PadResistors& r) {
    return r.r1 <= enteredResistorBound && r.r2 <= enteredResistorBound && r.r3 <= enteredResistorBound;
}

}  // namespace engine
