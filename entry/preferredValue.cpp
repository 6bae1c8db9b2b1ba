// The preferred-value finder: the E24 table, the computed E96 series, the choice of the closest
// value and the line that shows it.
#include "entry/preferredValue.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "entry/entryState.h"
#include "entry/formatValue.h"
#include "platform/runtime.h"
#include "screen/cp437.h"
#include "screen/textScreen.h"
#include "shell/shellState.h"

namespace {

// The 5 % series times ten, with the first value of the next decade.
constexpr std::array<uint8_t, 25> e24Values{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30, 33,
                                            36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91, 100};
constexpr std::array<char, 2> toleranceDigits{'1', '5'};
constexpr size_t toleranceDigitPosition = 8;
constexpr uint8_t labelColumn = 26, valueColumn = 44;

}  // namespace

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

void findPreferredValue() {
    PreferredChoice choice = choosePreferredValue(entry.enteredValue);
    if (!choice.found) return;
    entry.preferredMode = 1;
    entry.preferredFivePercent = choice.fivePercent ? 1 : 0;
    const uint8_t row = shell.outsidePadsMenu ? 28 : 27;
    drawText(valueColumn, row,
             formatValue(static_cast<double>(choice.mantissa * choice.decade), cp437Code::ohm));
    entry.preferredLabel[toleranceDigitPosition] = toleranceDigits[entry.preferredFivePercent];
    drawText(labelColumn, row, entry.preferredLabel);
    entry.preferredMode = 0;
    platform::checkFloatingPoint();
}
