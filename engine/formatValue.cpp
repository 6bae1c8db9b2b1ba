// The engineering value formatter: decade, prefix, decimals and the special forms.
#include "engine/formatValue.h"

#include <algorithm>
#include <array>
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

// Powers of ten from 1 up, as long doubles (exact up to 1e27): the decade of a value found by
// comparison rather than by its logarithm, which a table of designs asks for on every cell.
constexpr int tabledPowers = 40;
constexpr std::array<long double, tabledPowers> powersOfTen = [] {
    std::array<long double, tabledPowers> powers{};
    long double power = 1;
    for (long double& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// A value this close to a power of ten, by ratio, takes its decade from the logarithm, whose
// rounding decides on which side it lies; any farther, the logarithm lies well within the decade.
constexpr long double nearPower = 1e-15L;

// 18 + floor(log10(magnitude x 1.000051)) for magnitudes from 1e-18 on (truncated toward zero
// below), so that a value that rounds up to the next power of ten is shown in that decade.
// Zero has no logarithm and is shown like a value of the units decade.
int decadeOf(long double magnitude) {
    if (!(magnitude > 0)) return unitsDecade;
    const long double shifted = magnitude * 1.000051L * 1e18L;
    if (shifted >= 1 && shifted < powersOfTen.back()) {
        const auto above = std::upper_bound(powersOfTen.begin(), powersOfTen.end(), shifted);
        const auto decade = static_cast<int>(above - powersOfTen.begin()) - 1;
        if (shifted > powersOfTen[static_cast<size_t>(decade)] * (1 + nearPower) && shifted < *above * (1 - nearPower))
            return decade;
    }
    long double exponent = std::log(shifted) / std::log(10.0L);
    if (!(exponent < 1000)) return 1000;
    return static_cast<int>(std::trunc(exponent));
}

// The factor that scales a value to prefix `p` (0 to highestPrefix): a thousand to the power of
// the prefixes between it and the units. Each is worked out on its first use from the prefix of
// a value, as the library's exponential gives it (worked out by the compiler, it may differ in
// its last bit), and kept for the next value of that prefix.
long double prefixFactor(int p) {
    thread_local std::array<long double, highestPrefix + 1> factors{};  // 0 until worked out
    long double& factor = factors[static_cast<size_t>(p)];
    if (factor == 0) factor = std::exp((unitsPrefix - p) * std::log(1000.0L));
    return factor;
}

// The number rounded to `decimals` places as printf rounds it (to nearest, on its exact binary
// value): from its digits as an integer, where the product that gives them lies far from a
// half; printf itself near a half, and for what is negative, not finite or large.
std::string fixedPoint(long double number, int decimals) {
    constexpr long double largest = 1e12L;  // the product's rounding stays below a millionth
    if (decimals >= 0 && decimals <= 3 && std::isfinite(number) && !std::signbit(number)) {
        const long double places = powersOfTen[static_cast<size_t>(decimals)];
        const long double scaled = number * places;
        if (scaled < largest) {
            const long double whole = std::floor(scaled);
            const long double fraction = scaled - whole;
            if (std::fabs(fraction - 0.5L) > 1e-6L) {
                auto digits = static_cast<unsigned long long>(whole) + (fraction > 0.5L ? 1 : 0);
                char text[32];
                char* end = text + sizeof text;
                char* at = end;
                for (int k = 0; k < decimals; ++k) {
                    *--at = static_cast<char>('0' + digits % 10);
                    digits /= 10;
                }
                if (decimals > 0) *--at = '.';
                do {
                    *--at = static_cast<char>('0' + digits % 10);
                    digits /= 10;
                } while (digits > 0);
                return {at, end};
            }
        }
    }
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
    const long double scaled = magnitude * prefixFactor(p);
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
