// The standard series: their tables against the rules they come from, steps across decades, the
// nearest value and membership.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/preferredValue.h"
#include "engine/standardSeries.h"

namespace {

using engine::StandardSeries;

TEST(StandardSeries, TablesFollowTheirRules) {
    const auto e12 = engine::seriesDecade(StandardSeries::e12), e24 = engine::seriesDecade(StandardSeries::e24);
    const auto e48 = engine::seriesDecade(StandardSeries::e48), e96 = engine::seriesDecade(StandardSeries::e96);
    const auto e192 = engine::seriesDecade(StandardSeries::e192);
    ASSERT_EQ(e12.size(), 12u);
    ASSERT_EQ(e24.size(), 24u);
    ASSERT_EQ(e48.size(), 48u);
    ASSERT_EQ(e96.size(), 96u);
    ASSERT_EQ(e192.size(), 192u);
    for (size_t i = 0; i < 24; ++i) EXPECT_EQ(e24[i], engine::e24Values[i] * 10) << i;
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(e12[i], e24[2 * i]) << i;
    for (size_t i = 0; i < 96; ++i) EXPECT_EQ(e96[i], engine::onePercentStep(static_cast<int>(i))) << i;
    for (size_t i = 0; i < 48; ++i) EXPECT_EQ(e48[i], e96[2 * i]) << i;
    for (size_t i = 0; i < 96; ++i) EXPECT_EQ(e192[2 * i], e96[i]) << i;
    for (size_t i = 0; i < 192; ++i) {
        long double rule = std::round(100 * std::pow(10.0L, i / 192.0L));
        EXPECT_EQ(e192[i], i == 185 ? 920 : rule) << i;  // the one value kept off the rule
    }
}

TEST(StandardSeries, Names) {
    EXPECT_EQ(engine::seriesNamed("E192"), StandardSeries::e192);
    EXPECT_EQ(engine::seriesNamed("e12"), StandardSeries::e12);
    EXPECT_EQ(engine::seriesName(StandardSeries::e48), "E48");
    EXPECT_EQ(engine::seriesNamed("e3"), StandardSeries::e3);
    EXPECT_EQ(engine::seriesNamed("E6"), StandardSeries::e6);
    for (const char* bad : {"E7", "E1920", "", "E", "x24", "E2"}) EXPECT_FALSE(engine::seriesNamed(bad)) << bad;
}

TEST(StandardSeries, StepsAcrossDecades) {
    struct Case {
        StandardSeries series;
        long double ohms;
        int step;
        long double below, nearest;
    };
    const Case cases[] = {
        {StandardSeries::e12, 1, 0, 1, 1},
        {StandardSeries::e12, 10, 12, 10, 10},
        {StandardSeries::e12, 4700, 44, 4700, 4700},
        {StandardSeries::e12, 5000, 44, 4700, 4700},
        {StandardSeries::e12, 5200, 44, 4700, 5600},
        {StandardSeries::e12, 0.99L, -1, 0.82L, 1},
        {StandardSeries::e24, 0.0511L, -31, 0.051L, 0.051L},
        {StandardSeries::e96, 61.11L, 171, 60.4L, 60.4L},
        {StandardSeries::e192, 9.2L, 185, 9.2L, 9.2L},
        {StandardSeries::e24, 999.9999999999L, 72, 1000, 1000},
        {StandardSeries::e24, 1.06L, 0, 1, 1.1L},
        // Nearer to 9.1 in ohms, nearer to 10 by ratio.
        {StandardSeries::e24, 9.54L, 23, 9.1L, 10},
        {StandardSeries::e12, 5130, 44, 4700, 4700},
        {StandardSeries::e12, 5131, 44, 4700, 5600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.ohms));
        EXPECT_EQ(engine::seriesStepAtOrBelow(c.series, c.ohms), c.step);
        EXPECT_NEAR(static_cast<double>(engine::seriesStepValue(c.series, c.step)), static_cast<double>(c.below),
                    static_cast<double>(c.below) * 1e-12);
        EXPECT_NEAR(static_cast<double>(engine::nearestSeriesValue(c.series, c.ohms)), static_cast<double>(c.nearest),
                    static_cast<double>(c.nearest) * 1e-12);
    }
}

TEST(StandardSeries, Membership) {
    EXPECT_TRUE(engine::isSeriesValue(StandardSeries::e24, 4700));
    EXPECT_TRUE(engine::isSeriesValue(StandardSeries::e24, 0.0047L));
    EXPECT_FALSE(engine::isSeriesValue(StandardSeries::e12, 5100));
    EXPECT_TRUE(engine::isSeriesValue(StandardSeries::e48, 1.05e6L));
    EXPECT_FALSE(engine::isSeriesValue(StandardSeries::e96, 919));
    EXPECT_TRUE(engine::isSeriesValue(StandardSeries::e192, 920));
    EXPECT_FALSE(engine::isSeriesValue(StandardSeries::e24, 0));
    EXPECT_FALSE(engine::isSeriesValue(StandardSeries::e24, -47));
    // Every step of every series is a member, and the steps rise.
    for (StandardSeries series : engine::allStandardSeries)
        for (int step = -300; step < 300; ++step) {
            long double value = engine::seriesStepValue(series, step);
            ASSERT_TRUE(engine::isSeriesValue(series, value)) << step;
            ASSERT_EQ(engine::seriesStepAtOrBelow(series, value), step);
            ASSERT_LT(value, engine::seriesStepValue(series, step + 1));
        }
}

}  // namespace
