// The engineering value formatter: decade, prefix, decimals and the special forms.
#include "engine/formatValue.h"

#include <cmath>
#include <cstdio>

namespace engine {

const char prefixLetters[13] = {'a', 'f', 'p', 'n', '\xE6', 'm', ' ', 'k', 'M', 'G', 'T', 'd', ':'};

namespace {

constexpr int unitsPrefix = 6;     // blank: the factor 1
constexpr int highestPrefix = 10;  // "T"
constexpr int decibelPrefix = 11;  // "d" in front of "B"
constexpr int ratioPrefix = 12;    // ":" in front of "1"
constexpr int unitsDecade = 18;    // the decade index of 1 to 9.999
constexpr int lastShownDecade = 32;

// 18 + floor(log10(magnitude x 1.000051)) for magnitudes from 1e-18 on (truncated toward zero
// below), so that a value that rounds up to the next power of ten is shown in that decade.
// Zero has no logarithm and is shown like a value of the units decade.
int decadeOf(long double magnitude) {
    if (!(magnitude > 0)) return unitsDecade;
    long double exponent = std::log(magnitude * 1.000051L * 1e18L) / std::log(10.0L);
    if (!(exponent < 1000)) return 1000;
    return static_cast<int>(std::trunc(exponent));
}

std::string fixedPoint(long double number, int decimals) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*Lf", decimals, number);
    return digits;
}

}  // namespace

std::string formatValue(double value, uint8_t unitChar, FormatOptions options) {
    const size_t width = options.wider ? 7 : 6;
    const bool ohms = unitChar == unit::ohm, decibels = unitChar == unit::decibel, ratio = unitChar == unit::ratio;
    // A negative value (which no caller is meant to pass) keeps its sign in front of the digits.
    const bool negative = value < 0;
    const long double magnitude = negative ? -static_cast<long double>(value) : value;

    int d = decadeOf(magnitude);
    const int group = d / 3;
    int p = group;
    if ((ohms && d == unitsDecade - 1) || ratio || decibels) {
        p = unitsPrefix;
        if (d < unitsDecade) d = unitsDecade;
    }
    if (p > highestPrefix) p = unitsPrefix;
    if (p < 0) p = 0;  // below atto: a fraction of an atto unit
    const long double scaled = magnitude * std::exp((unitsPrefix - p) * std::log(1000.0L));
    if (ratio) p = ratioPrefix;
    if (decibels) p = decibelPrefix;

    std::string number;
    char unitShown = static_cast<char>(unitChar);
    if (d <= lastShownDecade) {
        int decimals = 3 - d % 3;
        if (decimals > 3) decimals = 3;
        if (options.preferred != PreferredSeries::none) {
            decimals -= options.preferred == PreferredSeries::fivePercent ? 2 : 1;
            if (decimals < 0) decimals = 0;
        }
        number = (negative ? "-" : "") + fixedPoint(scaled, decimals);
        if (decibels && value > 200.0) number = ">200.0";
        if (ratio && group >= 7) number = " >1000";
    } else if (options.blankUnsetUnit) {
        unitShown = ' ';
    }

    std::string text = number.size() < width ? std::string(width - number.size(), ' ') : "";
    text += number;
    text += ' ';
    text += prefixLetters[p];
    text += unitShown;
    return text;
}

}  // namespace engine
