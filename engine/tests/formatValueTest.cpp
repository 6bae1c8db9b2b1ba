// The engineering value formatter: the text of every kind of value, the decade boundaries, the
// wide form, the preferred-value form and unset values.
#include <gtest/gtest.h>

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

}  // namespace
