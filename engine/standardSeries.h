// The standard resistor series E3 to E192: their values, the value of a step along a series and
// the steps around a resistance.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// In order of size: a series is the coarser the earlier it comes (formatting tells E24 and
// below from the finer ones).
enum class StandardSeries : uint8_t { e3, e6, e12, e24, e48, e96, e192 };

constexpr StandardSeries allStandardSeries[7] = {StandardSeries::e3,  StandardSeries::e6,  StandardSeries::e12,
                                                 StandardSeries::e24, StandardSeries::e48, StandardSeries::e96,
                                                 StandardSeries::e192};

// "E3" ... "E192".
std::string_view seriesName(StandardSeries series);
// The series of a name, either case ("e96" too); nothing for another name.
std::optional<StandardSeries> seriesNamed(std::string_view name);

// The values of one decade times 100, from 100 up to the last value below 1000.
std::span<const uint16_t> seriesDecade(StandardSeries series);

// Steps count along the series across decades: step 0 is 1 Ω, step n (the count of one decade)
// is 10 Ω, step -1 the last value below 1 Ω.
long double seriesStepValue(StandardSeries series, int step);
// The highest step whose value is not above `ohms` (a value within 1e-9 of a step counts as it).
// `ohms` must be above zero.
int seriesStepAtOrBelow(StandardSeries series, long double ohms);
// The series value nearest to `ohms` by ratio; on an equal ratio the higher one.
long double nearestSeriesValue(StandardSeries series, long double ohms);
// Whether `ohms` is a value of the series (within 1e-9 of it).
bool isSeriesValue(StandardSeries series, long double ohms);
// The values of the series from `lowest` to `highest` ohms, ascending (a value within 1e-9 of an
// end counts as inside). Both are above zero.
std::vector<double> seriesValuesBetween(StandardSeries series, long double lowest, long double highest);

}  // namespace engine
