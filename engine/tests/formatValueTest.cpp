// The engineering value formatter: the text of every kind of value, the decade boundaries, the
// wide form, the preferred-value form and unset values; and the same text as the formatter's
// plain form (the decade from its logarithm, the digits from printf) for values of every size,
// on the decades' edges and at the halves where the digits round.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "engine/formatValue.h"
#include "engine/tests/cp437Text.h"

namespace {

using engine::formatValue;
constexpr uint8_t ohm = engine::unit::ohm;

struct FormatCase {
    const char* id;
    double value;
    uint8_t unit;
    const char* expected;  // UTF-8
    int16_t wider = 0;
    uint8_t preferredMode = 0, fivePercent = 0, blankUnsetUnit = 0, keepUnsetUnit = 0;
};

const FormatCase formatCases[] = {
    {"ohms.tens", 50, ohm, " 50.00  Ω"},
    {"ohms.hundreds", 247.5, ohm, " 247.5  Ω"},
    {"ohms.kilo", 4730, ohm, " 4.730 kΩ"},
    {"ohms.kilo.wide", 4730, ohm, "  4.730 kΩ", 1},
    {"ohms.tenths", 0.47, ohm, " 0.470  Ω"},
    {"ohms.tenthBoundary", 0.09999491, ohm, " 0.100  Ω"},
    {"ohms.milli", 0.047, ohm, " 47.00 mΩ"},
    {"ohms.roundsUpToKilo", 999.96, ohm, " 1.000 kΩ"},
    {"ohms.roundsUpToTen", 9.9996, ohm, " 10.00  Ω"},
    {"ohms.mega", 1e6, ohm, " 1.000 MΩ"},
    {"ohms.tera", 1e12, ohm, " 1.000 TΩ"},
    {"ohms.largestShown", 9.999e14, ohm, " 999.9 TΩ"},
    {"ohms.micro", 2.2e-6, ohm, " 2.200 µΩ"},
    {"ohms.atto", 5e-18, ohm, " 5.000 aΩ"},
    {"ohms.belowAtto", 5e-20, ohm, " 0.050 aΩ"},
    {"ohms.farBelowAtto", 1e-30, ohm, " 0.000 aΩ"},
    {"ohms.zero", 0, ohm, " 0.000  Ω"},
    {"ohms.negative", -4730, ohm, "-4.730 kΩ"},
    {"decibels.tens", 20, 'B', " 20.00 dB"},
    {"decibels.small", 0.001, 'B', " 0.001 dB"},
    {"decibels.atLimit", 200, 'B', " 200.0 dB"},
    {"decibels.over", 250, 'B', ">200.0 dB"},
    {"decibels.over.wide", 250, 'B', " >200.0 dB", 1},
    {"decibels.wide", 20, 'B', "  20.00 dB", 1},
    {"ratio.small", 1.5, '1', " 1.500 :1"},
    {"ratio.below1", 0.25, '1', " 0.250 :1"},
    {"ratio.over", 1500, '1', " >1000 :1"},
    {"ratio.over.wide", 1500, '1', "  >1000 :1", 1},
    {"ratio.justBelowOver", 999.9, '1', " 999.9 :1"},
    {"watts.milli", 0.5, 'W', " 500.0 mW"},
    {"volts.tens", 10, 'V', " 10.00  V"},
    {"otherUnit", 3, 'X', " 3.000  X"},
    {"unset.ohms", 1e18, ohm, "        Ω"},
    {"unset.ohms.wide", 1e18, ohm, "         Ω", 1},
    {"unset.ohms.otherPads", 1e18, ohm, "         ", 0, 0, 0, 1},
    {"unset.ohms.otherPadsKeepUnit", 1e18, ohm, "        Ω", 0, 0, 0, 1, 1},
    {"unset.decibels", 1e18, 'B', "       dB"},
    {"unset.decibels.otherPads", 1e18, 'B', "       d ", 0, 0, 0, 1},
    {"unset.ratio", 1e18, '1', "       :1"},
    {"unset.watts.otherPads", 1e18, 'W', "         ", 0, 0, 0, 1},
    {"preferred.fivePercent", 4700, ohm, "   4.7 kΩ", 0, 1, 1},
    {"preferred.onePercent", 4750, ohm, "  4.75 kΩ", 0, 1, 0},
    {"preferred.fivePercentHundreds", 100, ohm, "   100  Ω", 0, 1, 1},
    {"preferred.fivePercentTens", 10000, ohm, "    10 kΩ", 0, 1, 1},
    {"preferred.onePercentHundreds", 976, ohm, "   976  Ω", 0, 1, 0},
};

engine::FormatOptions optionsOf(const FormatCase& c) {
    engine::FormatOptions options;
    options.wider = c.wider != 0;
    if (c.preferredMode)
        options.preferred = c.fivePercent ? engine::PreferredSeries::fivePercent : engine::PreferredSeries::onePercent;
    options.blankUnsetUnit = c.blankUnsetUnit && !c.keepUnsetUnit;
    return options;
}

TEST(FormatValue, TextOfEveryKindOfValue) {
    for (const FormatCase& c : formatCases) {
        std::string text = formatValue(c.value, c.unit, optionsOf(c));
        EXPECT_EQ(text, cp437Text(c.expected)) << c.id;
        EXPECT_EQ(text.size(), c.wider ? 10u : 9u) << c.id;
    }
}

// A value is shown in the next decade from 10^k / 1.000051 on, so that its four digits never
// round up to a five-digit number.
TEST(FormatValue, DecadeBoundariesLieJustBelowPowersOfTen) {
    const struct {
        double value;
        uint8_t unit;
        const char* expected;
    } boundaries[] = {
        // 999.949 itself still lies a hair below 1000 / 1.000051.
        {999.948, ohm, " 999.9  Ω"},   {999.949, ohm, " 999.9  Ω"}, {999.94901, ohm, " 1.000 kΩ"},
        {9.9994, ohm, " 9.999  Ω"},    {9.99949, ohm, " 9.999  Ω"}, {9.99950, ohm, " 10.00  Ω"},
        {99.9949, ohm, " 99.99  Ω"},   {99.9950, ohm, " 100.0  Ω"}, {0.0999948, ohm, " 99.99 mΩ"},
        {0.0999950, ohm, " 0.100  Ω"}, {0.9994, ohm, " 0.999  Ω"},  {0.999950, ohm, " 1.000  Ω"},
        {999.94901, '1', " >1000 :1"}, {999.948, '1', " 999.9 :1"}, {999949.1, 'W', " 1.000 MW"},
        {999948.0, 'W', " 999.9 kW"},
    };
    for (const auto& b : boundaries) EXPECT_EQ(formatValue(b.value, b.unit), cp437Text(b.expected)) << b.value;
}

TEST(FormatValue, WideFormIsAnOptionOfOneCall) {
    engine::FormatOptions wide;
    wide.wider = true;
    EXPECT_EQ(formatValue(50, ohm, wide), cp437Text("  50.00  Ω"));
    EXPECT_EQ(formatValue(50, ohm), cp437Text(" 50.00  Ω"));
}

// The formatter in its plain form: the decade from the logarithm, the scale from the
// exponential, the digits from printf.
std::string formatByLogarithm(double value, uint8_t unitChar, engine::FormatOptions options) {
    const size_t width = options.wider ? 7 : 6;
    const bool ohms = unitChar == engine::unit::ohm, decibels = unitChar == engine::unit::decibel,
               ratio = unitChar == engine::unit::ratio;
    const bool negative = value < 0;
    const long double magnitude = negative ? -static_cast<long double>(value) : value;
    int d = 18;
    if (magnitude > 0) {
        const long double exponent = std::log(magnitude * 1.000051L * 1e18L) / std::log(10.0L);
        d = !(exponent < 1000) ? 1000 : static_cast<int>(std::trunc(exponent));
    }
    const int group = d / 3;
    int p = group;
    if ((ohms && d == 17) || ratio || decibels) {
        p = 6;
        if (d < 18) d = 18;
    }
    if (p > 10) p = 6;
    if (p < 0) p = 0;
    const long double scaled = magnitude * std::exp((6 - p) * std::log(1000.0L));
    if (ratio) p = 12;
    if (decibels) p = 11;
    std::string number;
    char unitShown = static_cast<char>(unitChar);
    if (d <= 32) {
        int decimals = 3 - d % 3;
        if (decimals > 3) decimals = 3;
        if (options.preferred != engine::PreferredSeries::none) {
            decimals -= options.preferred == engine::PreferredSeries::fivePercent ? 2 : 1;
            if (decimals < 0) decimals = 0;
        }
        char digits[64];
        std::snprintf(digits, sizeof digits, "%.*Lf", decimals, scaled);
        number = (negative ? "-" : "") + std::string(digits);
        if (decibels && value > 200.0) number = ">200.0";
        if (ratio && group >= 7) number = " >1000";
    } else if (options.blankUnsetUnit) {
        unitShown = ' ';
    }
    std::string text = number.size() < width ? std::string(width - number.size(), ' ') : "";
    return text + number + ' ' + engine::prefixLetters[p] + unitShown;
}

// Every unit in every form.
void expectAsByLogarithm(double value) {
    static const uint8_t units[] = {ohm, engine::unit::decibel, engine::unit::ratio, engine::unit::watt,
                                    engine::unit::volt};
    static const engine::PreferredSeries preferred[] = {
        engine::PreferredSeries::none, engine::PreferredSeries::onePercent, engine::PreferredSeries::fivePercent};
    for (const uint8_t unit : units)
        for (const engine::PreferredSeries series : preferred)
            for (const bool wider : {false, true}) {
                const engine::FormatOptions options{wider, series, !wider};
                ASSERT_EQ(formatValue(value, unit, options), formatByLogarithm(value, unit, options))
                    << std::hexfloat << value << " unit " << static_cast<int>(unit);
            }
}

TEST(FormatValue, AsTheLogarithmAndPrintfGiveItForEveryValue) {
    std::mt19937_64 random(437);
    std::uniform_real_distribution<double> exponent(-26, 20);
    for (int k = 0; k < 20000; ++k) {
        const double value = std::pow(10.0, exponent(random));
        expectAsByLogarithm(k % 5 == 0 ? -value : value);
    }
    // Either side of each decade's edge, a few steps of the last bit apart.
    for (int decade = -22; decade <= 20; ++decade) {
        const double edge = std::pow(10.0, decade) / 1.000051;
        double below = edge, above = edge;
        for (int step = 0; step < 8; ++step) {
            expectAsByLogarithm(below);
            expectAsByLogarithm(above);
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, HUGE_VAL);
        }
    }
    // On and beside the halves where three, two, one or no decimals round either way, in each
    // prefix's range: exact binary halves (0.125, 2.5) among them.
    std::uniform_int_distribution<int> digits(0, 999999);
    for (int k = 0; k < 400; ++k) {
        for (int places = 0; places <= 3; ++places)
            for (int prefix = -6; prefix <= 4; ++prefix) {
                const double half = (digits(random) % static_cast<int>(std::pow(10, 3 + places)) + 0.5) /
                                    std::pow(10.0, places) * std::pow(1000.0, prefix);
                expectAsByLogarithm(half);
                expectAsByLogarithm(std::nextafter(half, 0.0));
                expectAsByLogarithm(std::nextafter(half, HUGE_VAL));
            }
        if (HasFatalFailure()) return;
    }
    for (const double binaryHalf : {0.125, 0.375, 2.5, 0.0625, 1.0625, 12.125, 100.5, 0.5, 0.0005})
        expectAsByLogarithm(binaryHalf);
    const double edges[] = {0.0,      -0.0,      std::numeric_limits<double>::denorm_min(),
                            DBL_MIN,  DBL_MAX,   -DBL_MAX,
                            HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN(),
                            1e-18,    1e15,      999999999999.5,
                            1e18,     200.0,     200.00000000000003};
    for (const double value : edges) expectAsByLogarithm(value);
}

}  // namespace
