// The preferred-value finder's choice: the series neighbours, the closer series, the ties that
// the 5 % series wins, and the text each choice is shown with.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/formatValue.h"
#include "engine/preferredValue.h"
#include "engine/tests/cp437Text.h"

namespace {

using engine::choosePreferredValue;
using engine::onePercentStep;
using engine::PreferredChoice;

struct PreferredCase {
    const char* id;
    long double value;
    bool fivePercent;
    long double chosen;  // mantissa x decade
    const char* shown;   // UTF-8, as drawn
};

const PreferredCase preferredCases[] = {
    {"exactFivePercent", 4700, true, 4700, "   4.7 kΩ"},
    {"exactOnePercent", 4750, false, 4750, "  4.75 kΩ"},
    {"fivePercentCloser", 4720, true, 4700, "   4.7 kΩ"},
    {"bothHoldOne", 1000, true, 1000, "   1.0 kΩ"},
    {"hundreds", 100, true, 100, "   100  Ω"},
    {"onePercentCloser", 9800, false, 9760, "  9.76 kΩ"},
    {"upperTieToFivePercent", 9950, true, 10000, "    10 kΩ"},
    {"justBelowDecade", 999.9999999L, true, 1000, "   1.0 kΩ"},
    {"lowerNeighbour", 1.005L, true, 1.0L, "   1.0  Ω"},
    {"fivePercentMilli", 0.0509L, true, 0.051L, "    51 mΩ"},
    {"onePercentMilli", 0.0512L, false, 0.0511L, "  51.1 mΩ"},
    {"mega", 2.05e6L, false, 2.05e6L, "  2.05 MΩ"},
    {"onePercentBelowDecadeEnd", 9.7L, false, 9.76L, "  9.76  Ω"},
};

TEST(PreferredValue, ClosestOfBothSeries) {
    for (const PreferredCase& c : preferredCases) {
        PreferredChoice choice = choosePreferredValue(c.value);
        ASSERT_TRUE(choice.found) << c.id;
        EXPECT_EQ(choice.fivePercent, c.fivePercent) << c.id;
        EXPECT_NEAR(static_cast<double>(choice.mantissa * choice.decade / c.chosen), 1.0, 1e-12) << c.id;
        engine::FormatOptions options;
        options.preferred =
            choice.fivePercent ? engine::PreferredSeries::fivePercent : engine::PreferredSeries::onePercent;
        std::string shown = engine::formatValue(static_cast<double>(choice.ohms()), engine::unit::ohm, options);
        EXPECT_EQ(shown, cp437Text(c.shown)) << c.id;
    }
}

// The 1 % series is computed, not stored: it must be the standard list.
TEST(PreferredValue, OnePercentSeriesIsTheStandardList) {
    const int standard[] = {100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143, 147,
                            150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210, 215, 221,
                            226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309, 316, 324, 332,
                            340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453, 464, 475, 487, 499,
                            511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665, 681, 698, 715, 732, 750,
                            768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976, 1000};
    for (int i = 0; i <= 96; ++i) EXPECT_EQ(onePercentStep(i), standard[i]) << i;
}

TEST(PreferredValue, NothingForAValueThatIsNotAboveZero) {
    EXPECT_FALSE(choosePreferredValue(0).found);
    EXPECT_FALSE(choosePreferredValue(-4700).found);
}

}  // namespace
