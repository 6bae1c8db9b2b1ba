// Reading values back from entry-field text: typed forms, read-backs of drawn values, texts that
// are not numbers, and the range test with its tolerance.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "engine/formatValue.h"
#include "engine/tests/cp437Text.h"
#include "engine/valueParser.h"

namespace {

using engine::FieldReading;
using engine::formatValue;
using engine::readFieldValue;
using engine::withinFieldLimits;

struct ParseCase {
    const char* id;
    const char* cells;  // UTF-8
    bool converted;
    long double value;
    const char* cleanText;
};

const ParseCase parseCases[] = {
    {"typed.letterAsPoint", "4k73", true, 4730, "4.73"},
    {"typed.megaAsPoint", "0M1", true, 100000, "0.1"},
    {"typed.kilo", "1.5k", true, 1500, "1.5"},
    {"typed.exponent", "1E5", true, 100000, "1E5"},
    {"typed.negativeExponent", "47E-3", true, 0.047L, "47E-3"},
    {"typed.plain", "100", true, 100, "100"},
    {"typed.nano", "22n", true, 2.2e-8L, "22"},
    {"typed.micro", "3µ3", true, 3.3e-6L, "3.3"},
    {"typed.milli", "500m", true, 0.5L, "500"},
    {"typed.mega", "2M", true, 2e6L, "2"},
    {"typed.giga", "1G", true, 1e9L, "1"},
    {"typed.atto", "7a", true, 7e-18L, "7"},
    {"typed.femto", "7f", true, 7e-15L, "7"},
    {"typed.pico", "7p", true, 7e-12L, "7"},
    {"typed.twoPoints", "4.7k3", false, 0, "4.7.3"},
    {"typed.loneMinus", "-", false, 0, "-"},
    {"typed.lonePoint", ".", false, 0, "."},
    {"typed.exponentOnly", "E5", false, 0, "E5"},
    {"typed.openExponent", "1E", false, 0, "1E"},
    {"typed.empty", "         ", false, 0, ""},
    {"typed.leadingPoint", ".5k", true, 500, ".5"},
    {"typed.trailingPoint", "5.k", true, 5000, "5."},
    {"typed.negative", "-5", true, -5, "-5"},
    {"typed.inwardMinus", "4-5", false, 0, "4-5"},
    {"typed.upperKNotAPrefix", "4K", true, 4, "4"},
    {"typed.blanksBetween", " 4 7 k ", true, 47000, "47"},
    {"typed.hugeExponent", "1E99999", false, 0, "1E99999"},
    {"typed.tinyExponent", "1E-99999", false, 0, "1E-99999"},
    {"typed.beyondDoubles", "1E400", false, 0, "1E400"},
    {"typed.beyondDoublesByPrefix", "1E300G", false, 0, "1E300"},
    {"typed.extendedLimitByPrefix", "1E4932G", false, 0, "1E4932"},
    {"readBack.kilo", " 4.730 kΩ", true, 4730, "4.730"},
    {"readBack.wideField", "  4.730 k", true, 4730, "4.730"},
    {"readBack.decibels", " 20.00 dB", true, 20, "20.00"},
    {"readBack.milliwatts", " 500.0 mW", true, 0.5L, "500.0"},
    {"readBack.tera", " 1.000 TΩ", true, 1e12L, "1.000"},
    {"readBack.volts", " 10.00  V", true, 10, "10.00"},
    {"readBack.overflowText", ">200.0 dB", true, 200, "200.0"},
    {"typedBeforeUnit", "4k7 Ω", true, 4700, "4.7"},
    {"typedOverDrawn", "4k7.730 k", true, 47730, "47.730"},
    {"errorText", "  Error  ", false, 0, "E"},
};

TEST(ValueParser, TypedTextsAndReadBacks) {
    for (const ParseCase& c : parseCases) {
        FieldReading reading = readFieldValue(cp437Text(c.cells));
        EXPECT_EQ(reading.cleanText, c.cleanText) << c.id;
        EXPECT_EQ(reading.converted, c.converted) << c.id;
        if (c.value == 0)
            EXPECT_EQ(reading.value, 0) << c.id;
        else
            EXPECT_NEAR(static_cast<double>(reading.value / c.value), 1.0, 1e-15) << c.id;
    }
}

TEST(ValueParser, PrefixIsTheLeftmostLetter) {
    const struct {
        const char* cells;
        char prefix;
        long double factor;
    } prefixes[] = {
        {" 4.730 kΩ", 'k', 1e3L}, {"4k7 Ω", 'k', 1e3L},   {" 20.00 dB", 'd', 1},
        {"1.000 TΩ", 'T', 1e12L}, {"22n", 'n', 1e-9L},    {"5", ' ', 1},
        {"5 W", 'W', 1},          {"3 µ", '\xE6', 1e-6L}, {"2mM", 'm', 1e-3L},
    };
    for (const auto& p : prefixes) {
        FieldReading reading = readFieldValue(cp437Text(p.cells));
        EXPECT_EQ(reading.prefix, p.prefix) << p.cells;
        EXPECT_NEAR(static_cast<double>(reading.factor / p.factor), 1.0, 1e-15) << p.cells;
    }
}

// Conversions out of range must leave no floating-point fault behind: the machine would take
// one for a fatal error at the next key.
TEST(ValueParser, OverlongExponentLeavesNoFault) {
    std::feclearexcept(FE_ALL_EXCEPT);
    for (const char* cells : {"1E99999", "1E-99999", "9E4931G", "1E400"}) {
        EXPECT_FALSE(readFieldValue(cells).converted) << cells;
        EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0) << cells;
    }
}

TEST(ValueParser, RangeToleranceOfThreeInTenThousand) {
    const struct {
        long double value;
        bool accepted;
    } cases[] = {
        {50, true},
        {50 / 1.0003L * 1.0000001L, true},
        {50 / 1.0003L * 0.9999999L, false},
        {49.99, true},
        {49.98, false},
        {1000, true},
        {1000.3L, true},
        {1000.4L, false},
        {0, false},
        {-50, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withinFieldLimits(c.value, 50, 1000), c.accepted) << static_cast<double>(c.value);
}

// Every drawn value reads back as itself to its four significant digits.
TEST(ValueParser, DrawnValuesReadBackAsShown) {
    for (double value : {0.047, 0.47, 50.0, 247.5, 4730.0, 1e6, 2.2e-8, 1e12}) {
        std::string text = formatValue(value, engine::unit::ohm);
        FieldReading reading = readFieldValue(text);
        EXPECT_TRUE(reading.converted) << value;
        EXPECT_NEAR(static_cast<double>(reading.value) / value, 1.0, 1e-12) << value;
    }
}

}  // namespace
