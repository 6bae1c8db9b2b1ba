// The designs of the pad types beyond the screens': synthesis, figures at the ports by nodal
// analysis, realisation, tolerance corners and the response with strays.
#include "calc/networkReport.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "calc/candidateCache.h"
#include "calc/stock.h"
#include "engine/match.h"

namespace calc {

namespace {

void noteFault(engine::Fault& first, engine::Fault fault) {
    if (first == engine::Fault::none) first = fault;
}

PortFigures portFigures(double ohms, double facing, engine::Fault& fault) {
    PortFigures port{ohms, engine::computeMatch(ohms, facing), engine::reflectionAngle(ohms, facing)};
    noteFault(fault, port.match.fault);
    return port;
}

// The attenuation error and the worse reflection of a set of values, from three solutions of the
// network and nothing more, for the many sets weighed.
SetScore quickScore(const engine::Network& network, const std::vector<double>& values, double targetDb, int parts) {
    engine::Fault fault = engine::Fault::none;
    const double lossDb = engine::networkLossDb(network, values, 0, 1, 0, {}, fault);
    const double input = engine::portImpedance(network, values, 0, 0, {}, fault).real();
    const double output = engine::portImpedance(network, values, 1, 0, {}, fault).real();
    const double zs = network.ports[0].ohms, zl = network.ports[1].ohms;
    const double rho = std::max(std::fabs(input - zs) / (input + zs), std::fabs(output - zl) / (output + zl));
    if (fault != engine::Fault::none) return {NAN, NAN, parts};
    return {std::fabs(lossDb - targetDb), rho, parts};
}

std::vector<double> valuesOf(const std::vector<RealisedResistor>& parts) {
    std::vector<double> values;
    values.reserve(parts.size());
    for (const RealisedResistor& part : parts) values.push_back(static_cast<double>(part.ohms));
    return values;
}

}  // namespace

NetworkFigures networkFigures(const engine::Network& network, const std::vector<double>& values, double sourceWatts) {
    NetworkFigures figures;
    const double sourceOhms = network.ports[0].ohms, loadOhms = network.ports[1].ohms;
    figures.sourceVolts = std::sqrt(sourceWatts * sourceOhms);
    const auto volts = engine::nodeVoltages(network, values, 0, 2 * figures.sourceVolts, 0, {}, figures.fault);
    if (volts.empty()) return figures;
    figures.watts = engine::elementWatts(network, values, volts);
    // A resistor that carries no current, as the bridged Tee's output arm when matched, is left
    // with the rounding of the node voltages.
    for (double& watts : figures.watts)
        if (watts < sourceWatts * 1e-20) watts = 0;
    figures.loadVolts = static_cast<double>(std::abs(engine::portVoltage(network, volts, 1)));
    figures.loadWatts = figures.loadVolts * figures.loadVolts / loadOhms;
    figures.attenuationDb = engine::attenuationFromLevels(sourceWatts, figures.loadWatts, &figures.fault);
    const double input = engine::portImpedance(network, values, 0, 0, {}, figures.fault).real();
    const double output = engine::portImpedance(network, values, 1, 0, {}, figures.fault).real();
    figures.input = portFigures(input, sourceOhms, figures.fault);
    figures.output = portFigures(output, loadOhms, figures.fault);
    if (network.ports.size() > 2)
        figures.betweenOutputsDb = engine::networkLossDb(network, values, 1, 2, 0, {}, figures.fault);
    for (double watts : figures.watts)
        if (!std::isfinite(watts)) noteFault(figures.fault, engine::Fault::overflow);
    return figures;
}

namespace {

// The set of candidates preferred to the nearest values and to every other that `fits` allows,
// with a worse reflection no worse than theirs: in `best`, which holds the nearest values.
template <typename Fits>
void chooseNetworkSet(const engine::Network& network, const std::vector<std::vector<RealisedResistor>>& candidates,
                      double targetDb, NetworkRealisation& best, Fits fits) {
    best.values = valuesOf(best.parts);
    const SetScore nearest = quickScore(network, best.values, targetDb, static_cast<int>(best.parts.size()));
    SetScore bestScore = nearest;

    std::vector<size_t> choice(candidates.size(), 0);
    std::vector<RealisedResistor> parts(candidates.size());
    for (bool more = true; more;) {
        int count = 0;
        for (size_t k = 0; k < choice.size(); ++k) {
            parts[k] = candidates[k][choice[k]];
            count += partCount(parts[k]);
        }
        const std::vector<double> values = valuesOf(parts);
        const SetScore score = quickScore(network, values, targetDb, count);
        // NaN from a set that cannot be analysed fails both tests.
        if (score.rho <= nearest.rho && preferred(score, bestScore) && fits(choice)) {
            bestScore = score;
            best.parts = parts;
            best.values = values;
        }
        // The next combination, the first resistor's candidates turning fastest.
        more = false;
        for (size_t k = 0; k < choice.size() && !more; ++k) {
            more = ++choice[k] < candidates[k].size();
            if (!more) choice[k] = 0;
        }
    }
    best.figures = networkFigures(network, best.values, 1);
}

}  // namespace

NetworkRealisation realiseNetwork(const engine::Network& network, const std::vector<double>& ideals, double targetDb,
                                  engine::StandardSeries series, int mostParts) {
    NetworkRealisation best;
    best.series = series;
    best.mostParts = mostParts;
    std::vector<std::vector<RealisedResistor>> candidates;
    CandidateCache cache;
    for (double ideal : ideals) {
        best.parts.push_back(nearestRealisation(series, ideal));
        candidates.push_back(cache.candidates(series, ideal, mostParts, singleCandidates));
    }
    chooseNetworkSet(network, candidates, targetDb, best, [](const std::vector<size_t>&) { return true; });
    return best;
}

std::optional<NetworkRealisation> realiseNetworkFromStock(const engine::Network& network,
                                                          const std::vector<double>& ideals, double targetDb,
                                                          const std::shared_ptr<const Stock>& stock, int mostParts) {
    std::vector<int> alike(ideals.size(), 0);
    for (const engine::NetworkElement& element : network.elements) ++alike[element.value];
    const std::optional<std::vector<RealisedResistor>> nearest =
        nearestFromStock(*stock, {ideals.begin(), ideals.end()}, alike);
    if (!nearest) return std::nullopt;
    NetworkRealisation best;
    best.series = stock->shownAs.value_or(engine::StandardSeries::e192);
    best.stock = stock;
    best.mostParts = mostParts;
    best.parts = *nearest;
    // Every candidate of each resistor where the sets of them are few enough, else the nearest few.
    double sets = 1;
    for (size_t k = 0; k < ideals.size(); ++k)
        sets *= static_cast<double>(stockCandidateCount(*stock, ideals[k], mostParts, alike[k]));
    std::optional<size_t> count;
    if (mostParts >= 3 || sets > everySetLimit) count = mostParts >= 2 ? pairCandidates : singleCandidates;
    CandidateCache cache;
    std::vector<std::vector<StockCandidate>> found;
    for (size_t k = 0; k < ideals.size(); ++k)
        found.push_back(cache.stockCandidates(*stock, ideals[k], mostParts, alike[k], count, singleCandidates));
    std::vector<std::vector<RealisedResistor>> candidates(found.size());
    for (size_t k = 0; k < found.size(); ++k)
        for (const StockCandidate& candidate : found[k]) candidates[k].push_back(candidate.part);
    std::vector<const std::vector<StockUse>*> uses(found.size());
    chooseNetworkSet(network, candidates, targetDb, best, [&](const std::vector<size_t>& choice) {
        for (size_t k = 0; k < choice.size(); ++k) uses[k] = &found[k][choice[k]].uses;
        return fitTogether(*stock, uses);
    });
    return best;
}

ToleranceRange networkTolerance(const engine::Network& network, const std::vector<double>& values, double percent) {
    // Each resistor on a value of its own, so that resistors designed equal vary apart.
    engine::Network apart = network;
    std::map<size_t, size_t> groupBits;
    for (size_t k = 0; k < apart.elements.size(); ++k) {
        apart.elements[k].value = k;
        groupBits.emplace(apart.elements[k].toleranceGroup, groupBits.size());
    }
    ToleranceRange range;
    range.percent = percent;
    const double low = 1 - percent / 100, high = 1 + percent / 100;
    const size_t corners = size_t{1} << groupBits.size();
    for (size_t corner = 0; corner < corners; ++corner) {
        std::vector<double> varied;
        for (const engine::NetworkElement& element : network.elements)
            varied.push_back(values[element.value] *
                             ((corner >> groupBits.at(element.toleranceGroup) & 1) != 0 ? high : low));
        const NetworkFigures figures = networkFigures(apart, varied, 1);
        noteFault(range.fault, figures.fault);
        range.include(corner == 0, figures.attenuationDb, figures.input, figures.output);
    }
    return range;
}

NetworkReport calculateNetwork(const NetworkRequest& request) {
    NetworkReport report;
    report.request = request;
    const engine::MinimumLoss least = engine::minimumLoss(request.sourceOhms, request.loadOhms);
    report.minimumLossDb = least.attenuationDb;
    noteFault(report.fault, least.fault);
    using engine::NetworkPadType;
    switch (request.type) {
    case NetworkPadType::hPad:
        report.design = engine::designHPad(request.sourceOhms, request.loadOhms,
                                           request.minimumLoss ? least.attenuationDb : request.attenuationDb);
        break;
    case NetworkPadType::lPad: report.design = engine::designLPad(request.sourceOhms, request.loadOhms); break;
    case NetworkPadType::splitter: report.design = engine::designSplitter(request.sourceOhms, request.ways); break;
    default: report.design = engine::designBridgedTee(request.sourceOhms, request.attenuationDb); break;
    }
    noteFault(report.fault, report.design.fault);
    if (report.fault == engine::Fault::none && !report.design.realisable)
        report.fault = engine::Fault::invalidOperation;
    if (report.fault != engine::Fault::none) return report;
    report.network = engine::padNetwork(request.type, request.sourceOhms, request.loadOhms, request.ways);
    report.figures = networkFigures(report.network, report.design.values, request.sourceWatts);
    noteFault(report.fault, report.figures.fault);
    if (report.fault != engine::Fault::none) return report;

    std::vector<double> built = report.design.values;
    if (request.stock) {
        report.realised = realiseNetworkFromStock(report.network, built, report.design.attenuationDb, request.stock,
                                                  partsAllowed(request.pair, request.parts));
        if (!report.realised) {
            report.stockTooSmall = true;
            return report;
        }
    } else if (request.series) {
        report.realised = realiseNetwork(report.network, built, report.design.attenuationDb, *request.series,
                                         partsAllowed(request.pair, request.parts));
    }
    if (report.realised) {
        built = report.realised->values;
        // The realisation compares pads at 1 W; the levels are those of the source asked for.
        report.realised->figures = networkFigures(report.network, built, request.sourceWatts);
        noteFault(report.fault, report.realised->figures.fault);
    }
    if (request.tolerancePercent) {
        report.tolerance = networkTolerance(report.network, built, *request.tolerancePercent);
        noteFault(report.fault, report.tolerance->fault);
    }
    if (request.sweep) report.sweep = sweepResponses(report.network, built, *request.sweep, report.fault);
    return report;
}

}  // namespace calc
