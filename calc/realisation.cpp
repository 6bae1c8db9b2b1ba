// Standard-value realisation: candidates per resistor, then a search over their combinations.
#include "calc/realisation.h"

#include <algorithm>
#include <cmath>

#include "calc/candidateCache.h"
#include "calc/stock.h"
#include "calc/stockCandidates.h"
#include "engine/seriesPairs.h"

namespace calc {

namespace {

using engine::StandardSeries;

long double ratioDistance(long double ohms, long double ideal) {
    return ohms > ideal ? ohms / ideal : ideal / ohms;
}

engine::PadResistors valuesOf(const std::array<RealisedResistor, 3>& parts) {
    return {static_cast<double>(parts[0].ohms), static_cast<double>(parts[1].ohms), static_cast<double>(parts[2].ohms)};
}

// The figures that order the sets, in double precision and without the powers, for the many sets
// weighed; the set chosen is then analysed as any pad is. The attenuation error is measured as
// the power ratio over the target's, or its inverse, whichever is above one.
class QuickPad {
public:
    QuickPad(const engine::PadCircuit& circuit, double targetDb)
        : type(circuit.type),
          zs(circuit.sourceOhms),
          zl(circuit.loadOhms),
          targetRatio(std::pow(10.0, targetDb / 10)) {}

    SetScore score(double r1, double r2, double r3, int parts) const {
        double zin = 0, zout = 0, gain = 0;  // gain: the load voltage over the source's EMF
        if (type == engine::PadType::tee) {
            const double b = r3 + zl, c = r2 * b / (r2 + b);
            zin = r1 + c;
            zout = r3 + r2 * (r1 + zs) / (r2 + r1 + zs);
            gain = c / (zin + zs) * zl / b;
        } else {
            const double rs = type == engine::PadType::balanced ? 2 * r2 : r2;
            const double rlp = r3 * zl / (r3 + zl), a = rs + rlp;
            zin = r1 * a / (r1 + a);
            const double x = r1 * zs / (r1 + zs) + rs;
            zout = r3 * x / (r3 + x);
            gain = zin / (zin + zs) * rlp / a;
        }
        const double q = zl / (4 * zs * gain * gain) / targetRatio;
        const double rho = std::max(std::fabs(zin - zs) / (zin + zs), std::fabs(zout - zl) / (zout + zl));
        return {q > 1 ? q : 1 / q, rho, parts};
    }

private:
    engine::PadType type;
    double zs, zl, targetRatio;
};

}  // namespace

std::vector<RealisedResistor> realisationCandidates(StandardSeries series, long double ideal, bool pair, size_t count) {
    std::vector<RealisedResistor> found;
    found.reserve(count);
    for (const engine::SeriesPart& part : engine::nearestSeriesParts(series, ideal, count, pair)) {
        const Connection connection = part.joint == engine::Joint::parallel ? Connection::parallel
                                      : part.joint == engine::Joint::series ? Connection::series
                                                                            : Connection::single;
        found.push_back({connection, part.first, part.second, part.ohms});
    }
    return found;
}

std::optional<engine::NetworkSearch> padNetworkSearch(StandardSeries series, int mostParts) {
    if (mostParts < 3) return std::nullopt;
    return engine::NetworkSearch(engine::seriesValuesBetween(series, 1, 10e6));
}

// A network as a resistor: pairs in the form `realisationCandidates` gives them (the smaller value
// first in parallel, the larger first in series), larger networks as they are.
RealisedResistor realisedOf(const engine::ResistorNetwork& network) {
    const Connection connection = network.joint == engine::Joint::series     ? Connection::series
                                  : network.joint == engine::Joint::parallel ? Connection::parallel
                                                                             : Connection::single;
    RealisedResistor part{connection, network.ohms, 0, network.ohms, std::nullopt};
    if (network.joint == engine::Joint::single) return part;
    if (engine::networkPartCount(network) > 2) {
        part.first = 0;
        part.network = network;
        return part;
    }
    const std::vector<double> values = engine::networkValues(network);
    part.first = connection == Connection::parallel ? values[0] : values[1];
    part.second = connection == Connection::parallel ? values[1] : values[0];
    part.ohms = connection == Connection::parallel ? part.first * part.second / (part.first + part.second)
                                                   : part.first + part.second;
    return part;
}

engine::ResistorNetwork networkOf(const RealisedResistor& part) {
    if (part.network) return *part.network;
    engine::ResistorNetwork first = engine::singlePart(static_cast<double>(part.first));
    if (part.connection == Connection::single) return first;
    return engine::joinNetworks(part.connection == Connection::series ? engine::Joint::series : engine::Joint::parallel,
                                first, engine::singlePart(static_cast<double>(part.second)));
}

std::vector<RealisedResistor> networkRealisationCandidates(StandardSeries series, const engine::NetworkSearch& search,
                                                           long double ideal, int parts, size_t singles) {
    std::vector<RealisedResistor> found = realisationCandidates(series, ideal, false, singles);
    for (int count = 2; count <= parts; ++count)
        for (const engine::ResistorNetwork& network :
             search.closestByRatio(static_cast<double>(ideal), count, networkCandidates))
            found.push_back(realisedOf(network));
    // Nearest by ratio first; of equal values the one of fewer parts, as found.
    std::stable_sort(found.begin(), found.end(), [ideal](const RealisedResistor& a, const RealisedResistor& b) {
        return ratioDistance(a.ohms, ideal) < ratioDistance(b.ohms, ideal);
    });
    std::vector<RealisedResistor> kept;
    for (const RealisedResistor& candidate : found) {
        bool repeated = false;
        for (const RealisedResistor& other : kept)
            repeated = repeated || std::fabs(other.ohms / candidate.ohms - 1) < 1e-12;
        if (!repeated) kept.push_back(candidate);
    }
    return kept;
}

std::vector<RealisedResistor> candidatesFor(StandardSeries series, long double ideal, int parts, size_t singles,
                                            const std::optional<engine::NetworkSearch>& search) {
    if (parts >= 3 && search) return networkRealisationCandidates(series, *search, ideal, parts, singles);
    return realisationCandidates(series, ideal, parts >= 2, parts >= 2 ? pairCandidates : singles);
}

RealisedResistor nearestRealisation(StandardSeries series, long double ideal) {
    const long double value = engine::nearestSeriesValue(series, ideal);
    return {Connection::single, value, 0, value};
}

RealisationQuality realisationQuality(const BuiltPad& built, double targetDb) {
    return {std::fabs(built.analysis.attenuationDb - targetDb), worseReturnLossDb(built)};
}

int partCount(const RealisedResistor& part) {
    if (part.network) return engine::networkPartCount(*part.network);
    return part.connection == Connection::single ? 1 : 2;
}

namespace {

std::array<std::vector<RealisedResistor>, 3> padCandidates(StandardSeries series,
                                                           const std::array<long double, 3>& ideals, int mostParts,
                                                           CandidateCache& cache) {
    std::array<std::vector<RealisedResistor>, 3> candidates;
    for (size_t k = 0; k < 3; ++k) candidates[k] = cache.candidates(series, ideals[k], mostParts, padSingleCandidates);
    return candidates;
}

// The set of candidates preferred to `reference` and to every other that `fits` allows, with a
// worse reflection no worse than the reference's; none where no set is.
template <typename Fits>
std::optional<std::array<size_t, 3>> bestPadSet(const QuickPad& quick,
                                                const std::array<std::vector<RealisedResistor>, 3>& candidates,
                                                const SetScore& reference, Fits fits) {
    std::array<std::vector<double>, 3> ohms;
    for (size_t k = 0; k < 3; ++k)
        for (const RealisedResistor& c : candidates[k]) ohms[k].push_back(static_cast<double>(c.ohms));
    std::array<size_t, 3> chosen{};
    SetScore best = reference;
    bool found = false;
    for (size_t i = 0; i < ohms[0].size(); ++i)
        for (size_t j = 0; j < ohms[1].size(); ++j)
            for (size_t k = 0; k < ohms[2].size(); ++k) {
                const int parts =
                    partCount(candidates[0][i]) + partCount(candidates[1][j]) + partCount(candidates[2][k]);
                const SetScore score = quick.score(ohms[0][i], ohms[1][j], ohms[2][k], parts);
                // NaN from a set that cannot be analysed fails both tests.
                if (!(score.rho <= reference.rho) || !preferred(score, best) || !fits(i, j, k)) continue;
                best = score;
                chosen = {i, j, k};
                found = true;
            }
    if (!found) return std::nullopt;
    return chosen;
}

// The pad of the nearest values, or of the chosen set where its figures in full are no worse.
Realisation settledPad(const engine::PadCircuit& ideal, double targetDb, const std::array<RealisedResistor, 3>& nearest,
                       const std::optional<std::array<RealisedResistor, 3>>& chosen) {
    engine::PadCircuit circuit = ideal;
    Realisation realised;
    realised.parts = nearest;
    realised.resistors = circuit.resistors = valuesOf(nearest);
    realised.built = buildPad(circuit);
    if (!chosen) return realised;
    const RealisationQuality nearestQuality = realisationQuality(realised.built, targetDb);
    circuit.resistors = valuesOf(*chosen);
    const BuiltPad built = buildPad(circuit);
    const RealisationQuality quality = realisationQuality(built, targetDb);
    // The figures in full agree with the quick ones but for their last digits; where those
    // would make the set worse than the nearest values, the nearest values stay.
    if (built.fault != engine::Fault::none || quality.attenuationErrorDb > nearestQuality.attenuationErrorDb ||
        quality.worseReturnLossDb < nearestQuality.worseReturnLossDb)
        return realised;
    realised.parts = *chosen;
    realised.resistors = circuit.resistors;
    realised.built = built;
    return realised;
}

std::optional<std::array<RealisedResistor, 3>> partsOf(const std::array<std::vector<RealisedResistor>, 3>& candidates,
                                                       const std::optional<std::array<size_t, 3>>& chosen) {
    if (!chosen) return std::nullopt;
    return std::array<RealisedResistor, 3>{candidates[0][(*chosen)[0]], candidates[1][(*chosen)[1]],
                                           candidates[2][(*chosen)[2]]};
}

}  // namespace

Realisation realisePad(const engine::PadCircuit& ideal, double targetDb, StandardSeries series, int mostParts,
                       CandidateCache& cache) {
    const std::array<long double, 3> ideals{ideal.resistors.r1, ideal.resistors.r2, ideal.resistors.r3};
    const QuickPad quick(ideal, targetDb);

    std::array<RealisedResistor, 3> nearest;
    for (size_t k = 0; k < 3; ++k) nearest[k] = nearestRealisation(series, ideals[k]);
    const engine::PadResistors nearestValues = valuesOf(nearest);
    const SetScore nearestScore = quick.score(nearestValues.r1, nearestValues.r2, nearestValues.r3, 3);

    const std::array<std::vector<RealisedResistor>, 3> candidates = padCandidates(series, ideals, mostParts, cache);
    const auto chosen = bestPadSet(quick, candidates, nearestScore, [](size_t, size_t, size_t) { return true; });
    Realisation realised = settledPad(ideal, targetDb, nearest, partsOf(candidates, chosen));
    realised.series = series;
    realised.pair = mostParts >= 2;
    realised.mostParts = mostParts;
    return realised;
}

std::optional<Realisation> realisePadFromStock(const engine::PadCircuit& ideal, double targetDb,
                                               const std::shared_ptr<const Stock>& stock, int mostParts,
                                               CandidateCache& cache) {
    const std::vector<long double> ideals{ideal.resistors.r1, ideal.resistors.r2, ideal.resistors.r3};
    // The balanced pad's R4 is made as its R2 is, of parts of its own.
    const std::vector<int> alike{1, ideal.type == engine::PadType::balanced ? 2 : 1, 1};
    const std::optional<std::vector<RealisedResistor>> nearestParts = nearestFromStock(*stock, ideals, alike);
    if (!nearestParts) return std::nullopt;
    const std::array<RealisedResistor, 3> nearest{(*nearestParts)[0], (*nearestParts)[1], (*nearestParts)[2]};
    const QuickPad quick(ideal, targetDb);
    const engine::PadResistors nearestValues = valuesOf(nearest);
    const SetScore nearestScore = quick.score(nearestValues.r1, nearestValues.r2, nearestValues.r3, 3);

    // Every candidate of each resistor where the sets of them are few enough, else the nearest few.
    double sets = 1;
    for (size_t k = 0; k < 3; ++k)
        sets *= static_cast<double>(stockCandidateCount(*stock, ideals[k], mostParts, alike[k]));
    std::optional<size_t> count;
    if (mostParts >= 3 || sets > everySetLimit) count = mostParts >= 2 ? pairCandidates : padSingleCandidates;
    std::array<std::vector<StockCandidate>, 3> found;
    for (size_t k = 0; k < 3; ++k)
        found[k] = cache.stockCandidates(*stock, ideals[k], mostParts, alike[k], count, padSingleCandidates);
    std::array<std::vector<RealisedResistor>, 3> candidates;
    for (size_t k = 0; k < 3; ++k)
        for (const StockCandidate& candidate : found[k]) candidates[k].push_back(candidate.part);
    const auto chosen = bestPadSet(quick, candidates, nearestScore, [&](size_t i, size_t j, size_t k) {
        return fitTogether(*stock, {&found[0][i].uses, &found[1][j].uses, &found[2][k].uses});
    });
    Realisation realised = settledPad(ideal, targetDb, nearest, partsOf(candidates, chosen));
    realised.series = stock->shownAs.value_or(StandardSeries::e192);
    realised.stock = stock;
    realised.pair = mostParts >= 2;
    realised.mostParts = mostParts;
    return realised;
}

}  // namespace calc
