// The standard series as tables of one decade, and steps along them across decades.
#include "engine/standardSeries.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

// The tables must ascend and begin at 100: the step arithmetic takes index 0 as the power of ten
// itself, and the searches stop at the first value beyond their bound. The array length is also
// the number of steps in a decade.
constexpr std::array<uint16_t, 3> e3{100, 220, 470};
constexpr std::array<uint16_t, 6> e6{100, 150, 220, 330, 470, 680};
constexpr std::array<uint16_t, 12> e12{100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
constexpr std::array<uint16_t, 24> e24{100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                                       330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};
// E48 is every second value of E96 but does not contain E24: 120 and 270 have 121 and 274 here, so
// a value of a coarser series need not belong to a finer one.
constexpr std::array<uint16_t, 48> e48{100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
                                       215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
                                       464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr std::array<uint16_t, 96> e96{100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
                                       147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
                                       215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
                                       316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
                                       464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
                                       681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
// E192 keeps 920 where the rounding rule alone would give 919.
constexpr std::array<uint16_t, 192> e192{
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123, 124, 126, 127, 129,
    130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152, 154, 156, 158, 160, 162, 164, 165, 167,
    169, 172, 174, 176, 178, 180, 182, 184, 187, 189, 191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218,
    221, 223, 226, 229, 232, 234, 237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284,
    287, 291, 294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361, 365, 370,
    374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448, 453, 459, 464, 470, 475, 481,
    487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556, 562, 569, 576, 583, 590, 597, 604, 612, 619, 626,
    634, 642, 649, 657, 665, 673, 681, 690, 698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816,
    825, 835, 845, 856, 866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

struct SeriesEntry {
    std::string_view name;
    std::span<const uint16_t> decade;
};
// The order must be that of StandardSeries, because the enumerator's number is used as the index
// without a check.
constexpr std::array<SeriesEntry, 7> seriesTable{
    {{"E3", e3}, {"E6", e6}, {"E12", e12}, {"E24", e24}, {"E48", e48}, {"E96", e96}, {"E192", e192}}};

// Relative tolerance that absorbs rounding in a resistance. Neighbouring E192 values lie more than
// half a percent apart, so it cannot confuse two steps.
constexpr long double sameValue = 1e-9L;

// 10^power, from a table over the decades resistors span: the realisation asks for many steps.
long double powerOfTen(int power) {
    constexpr int lowest = -40, highest = 40;
    // Filled once, on the first call; 10^0 sits at index 40.
    static const auto table = [] {
        std::array<long double, highest - lowest + 1> powers{};
        for (int k = lowest; k <= highest; ++k) powers[static_cast<size_t>(k - lowest)] = std::pow(10.0L, k);
        return powers;
    }();
    // The table only saves time: a power outside it is computed directly.
    if (power < lowest || power > highest) return std::pow(10.0L, power);
    return table[static_cast<size_t>(power - lowest)];
}

// Rounds down where plain division rounds toward zero, for b above zero. Step -1 of E24 gives -((1
// + 23) / 24) = -1, so its index is -1 + 24 = 23 and its value 9.1 / 10 = 0.91; plain division
// would give decade 0 and index -1.
int floorDivide(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

std::string_view seriesName(StandardSeries series) {
    return seriesTable[static_cast<size_t>(series)].name;
}

std::optional<StandardSeries> seriesNamed(std::string_view name) {
    for (StandardSeries series : allStandardSeries) {
        std::string_view known = seriesName(series);
        // Equal lengths keep both indexes in range and stop "E1" from matching "E12"; an empty
        // name matches nothing.
        if (known.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size(); ++i) same = same && (name[i] == known[i] || (i == 0 && name[i] == 'e'));
        if (same) return series;
    }
    return std::nullopt;
}

std::span<const uint16_t> seriesDecade(StandardSeries series) {
    return seriesTable[static_cast<size_t>(series)].decade;
}

long double seriesStepValue(StandardSeries series, int step) {
    const auto decade = seriesDecade(series);
    const int count = static_cast<int>(decade.size());
    const int power = floorDivide(step, count);
    const int index = step - power * count;
    return decade[static_cast<size_t>(index)] / 100.0L * powerOfTen(power);
}

// For E24, 1.6 ohms gives 0.204 * 24 = 4.9, so the guess is step 4 (1.5) and the second loop
// raises it to 5. For 2.69 ohms the guess is step 10 (2.7), which the first loop lowers to 9
// (2.4).
int seriesStepAtOrBelow(StandardSeries series, long double ohms) {
    const int count = static_cast<int>(seriesDecade(series).size());
    // A first guess from the logarithm, then corrected by the values themselves.
    int step = static_cast<int>(std::floor(std::log10(ohms) * count));
    while (seriesStepValue(series, step) > ohms * (1 + sameValue)) --step;
    while (seriesStepValue(series, step + 1) <= ohms * (1 + sameValue)) ++step;
    return step;
}

// E12 at 1.1 ohms lies midway between 1.0 and 1.2 by difference, but 1.21 is not below 1.0 * 1.2,
// so the result is 1.2. Comparing squares spares the root.
long double nearestSeriesValue(StandardSeries series, long double ohms) {
    const int step = seriesStepAtOrBelow(series, ohms);
    const long double lower = seriesStepValue(series, step), upper = seriesStepValue(series, step + 1);
    // By ratio, the series' own measure: below the geometric mean of the two values, the lower.
    return ohms * ohms < lower * upper ? lower : upper;
}

bool isSeriesValue(StandardSeries series, long double ohms) {
    // Written as a negation so that NaN is turned away too, before the logarithm is taken.
    if (!(ohms > 0)) return false;
    // The search shares this tolerance, so a value a hair below a step already lands on that step
    // and one comparison is enough.
    return std::fabs(seriesStepValue(series, seriesStepAtOrBelow(series, ohms)) / ohms - 1) <= sameValue;
}

std::vector<double> seriesValuesBetween(StandardSeries series, long double lowest, long double highest) {
    std::vector<double> values;
    // The first step may lie below the range and is then skipped. E12 from 130 to 200 starts at
    // 120, keeps 150 and 180 and stops at 220. With no value in the range, the result is empty.
    for (int step = seriesStepAtOrBelow(series, lowest * (1 - sameValue));; ++step) {
        const long double ohms = seriesStepValue(series, step);
        if (ohms > highest * (1 + sameValue)) break;
        if (ohms >= lowest * (1 - sameValue)) values.push_back(static_cast<double>(ohms));
    }
    return values;
}

}  // namespace engine
