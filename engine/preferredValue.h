// Standard resistor series and the closest 1 % (E96) or 5 % (E24) value to a resistance.
#pragma once
#include <array>
#include <cstdint>

namespace engine {

// The 5 % series times ten, with the first value of the next decade.
constexpr std::array<uint8_t, 25> e24Values{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30, 33,
                                            36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91, 100};

// N of entry i (0..96) of the 1 % series: the integer nearest to 100 x 10^(i/96).
int onePercentStep(int index);

struct PreferredChoice {
    bool found = false;        // false for a value that is not above zero
    long double decade = 1;    // the power of ten of the value's decade
    long double mantissa = 1;  // the chosen series value, 1.0 to 10.0
    bool fivePercent = false;  // chosen from the 5 % series
    long double ohms() const { return mantissa * decade; }
};

// The series neighbours of `value` and the closest of them; the 5 % series wins ties.
PreferredChoice choosePreferredValue(long double value);

}  // namespace engine
