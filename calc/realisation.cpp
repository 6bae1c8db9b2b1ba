// Standard-value realisation: candidates per resistor, then a search over their combinations.
#include "calc/realisation.h"

#include <algorithm>
#include <cmath>

namespace calc {

namespace {

using engine::StandardSeries;

constexpr size_t singleCandidates = 4;  // two series values below the ideal and two above
constexpr size_t pairCandidates = 6;

long double stepValue(StandardSeries series, int step) {
    return engine::seriesStepValue(series, step);
}

void addPairsInParallel(StandardSeries series, long double ideal, std::vector<RealisedResistor>& found) {
    // The smaller part lies above the ideal and at most at twice it; the larger one completes it.
    for (int a = engine::seriesStepAtOrBelow(series, ideal) + 1; stepValue(series, a) <= 2 * ideal; ++a) {
        const long double first = stepValue(series, a);
        const int b = engine::seriesStepAtOrBelow(series, ideal * first / (first - ideal));
        for (int step : {b, b + 1}) {
            const long double second = stepValue(series, step);
            if (second >= first)
                found.push_back({Connection::parallel, first, second, first * second / (first + second)});
        }
    }
}

void addPairsInSeries(StandardSeries series, long double ideal, std::vector<RealisedResistor>& found) {
    // The larger part lies below the ideal and at least at half of it; the smaller one completes it.
    for (int a = engine::seriesStepAtOrBelow(series, ideal); stepValue(series, a) * 2 >= ideal; --a) {
        const long double first = stepValue(series, a);
        if (ideal - first <= ideal * 1e-9L) continue;  // the ideal is itself a series value
        const int b = engine::seriesStepAtOrBelow(series, ideal - first);
        for (int step : {b, b + 1}) {
            const long double second = stepValue(series, step);
            if (second <= first) found.push_back({Connection::series, first, second, first + second});
        }
    }
}

// The measure the joint choice minimises: the attenuation error plus the level error that the
// larger reflection can cause against a matched port, both in dB.
double closeness(const BuiltPad& built, double targetDb) {
    const double rho = std::max(built.input.match.rho, built.output.match.rho);
    return std::fabs(built.analysis.attenuationDb - targetDb) + 20 * std::log10(1 + rho);
}

int partCount(const std::array<RealisedResistor, 3>& parts) {
    int count = 0;
    for (const RealisedResistor& part : parts) count += part.connection == Connection::single ? 1 : 2;
    return count;
}

engine::PadResistors valuesOf(const std::array<RealisedResistor, 3>& parts) {
    return {static_cast<double>(parts[0].ohms), static_cast<double>(parts[1].ohms), static_cast<double>(parts[2].ohms)};
}

}  // namespace

std::vector<RealisedResistor> realisationCandidates(StandardSeries series, long double ideal, bool pair, size_t count) {
    std::vector<RealisedResistor> found;
    const int below = engine::seriesStepAtOrBelow(series, ideal);
    for (int step = below - 1; step <= below + 2; ++step) {
        const long double value = stepValue(series, step);
        found.push_back({Connection::single, value, 0, value});
    }
    if (pair) {
        addPairsInParallel(series, ideal, found);
        addPairsInSeries(series, ideal, found);
    }
    // Nearest first; of equal values the one of fewer parts, as found.
    std::stable_sort(found.begin(), found.end(), [ideal](const RealisedResistor& a, const RealisedResistor& b) {
        return std::fabs(a.ohms - ideal) < std::fabs(b.ohms - ideal);
    });
    std::vector<RealisedResistor> kept;
    for (const RealisedResistor& candidate : found) {
        if (kept.size() == count) break;
        bool repeated = false;
        for (const RealisedResistor& other : kept)
            repeated = repeated || std::fabs(other.ohms / candidate.ohms - 1) < 1e-12;
        if (!repeated) kept.push_back(candidate);
    }
    return kept;
}

RealisedResistor nearestRealisation(StandardSeries series, long double ideal) {
    const long double value = engine::nearestSeriesValue(series, ideal);
    return {Connection::single, value, 0, value};
}

RealisationQuality realisationQuality(const BuiltPad& built, double targetDb) {
    return {std::fabs(built.analysis.attenuationDb - targetDb), worseReturnLossDb(built)};
}

Realisation realisePad(const engine::PadCircuit& ideal, double targetDb, StandardSeries series, bool pair) {
    const std::array<long double, 3> ideals{ideal.resistors.r1, ideal.resistors.r2, ideal.resistors.r3};
    engine::PadCircuit circuit = ideal;

    Realisation best;
    best.series = series;
    best.pair = pair;
    for (size_t k = 0; k < 3; ++k) best.parts[k] = nearestRealisation(series, ideals[k]);
    best.resistors = circuit.resistors = valuesOf(best.parts);
    best.built = buildPad(circuit);
    const RealisationQuality nearest = realisationQuality(best.built, targetDb);
    double bestCloseness = closeness(best.built, targetDb);

    std::array<std::vector<RealisedResistor>, 3> candidates;
    for (size_t k = 0; k < 3; ++k)
        candidates[k] = realisationCandidates(series, ideals[k], pair, pair ? pairCandidates : singleCandidates);
    std::array<RealisedResistor, 3> parts;
    for (const RealisedResistor& p1 : candidates[0])
        for (const RealisedResistor& p2 : candidates[1])
            for (const RealisedResistor& p3 : candidates[2]) {
                parts = {p1, p2, p3};
                circuit.resistors = valuesOf(parts);
                BuiltPad built = buildPad(circuit);
                if (built.fault != engine::Fault::none) continue;
                const RealisationQuality quality = realisationQuality(built, targetDb);
                if (quality.attenuationErrorDb > nearest.attenuationErrorDb ||
                    quality.worseReturnLossDb < nearest.worseReturnLossDb)
                    continue;
                const double c = closeness(built, targetDb);
                if (c < bestCloseness || (c == bestCloseness && partCount(parts) < partCount(best.parts))) {
                    bestCloseness = c;
                    best.parts = parts;
                    best.resistors = circuit.resistors;
                    best.built = built;
                }
            }
    return best;
}

}  // namespace calc
