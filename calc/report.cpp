// The one report of every pad type, from a screen pad's design or a network pad's.
#include "calc/report.h"

#include <algorithm>

#include "calc/netlist.h"
#include "calc/stock.h"

namespace calc {

Report reportOf(const PadReport& pad) {
    const PadRequest& request = pad.request;
    const engine::PadAnalysis& analysis = pad.design.analysis;
    Report report;
    report.type = engine::networkPadType(request.type);
    report.sourceOhms = request.sourceOhms;
    report.loadOhms = request.loadOhms;
    report.attenuationDb = pad.attenuationDb;
    report.minimumLossDb = pad.minimumLoss.attenuationDb;
    report.mismatchLossDb = pad.mismatchLossDb;
    const engine::PadResistors& r = pad.resistors;
    report.resistors = {
        {"R1", 0, r.r1, analysis.r1Watts}, {"R2", 1, r.r2, analysis.r2Watts}, {"R3", 2, r.r3, analysis.r3Watts}};
    if (request.type == engine::PadType::balanced) report.resistors.push_back({"R4", 1, r.r2, analysis.r2Watts});
    report.sourceWatts = request.sourceWatts;
    report.sourceVolts = analysis.sourceVolts;
    report.loadWatts = analysis.loadWatts;
    report.loadVolts = analysis.loadVolts;
    report.input = pad.design.input;
    report.output = pad.design.output;
    if (pad.realised) {
        const Realisation& realised = *pad.realised;
        report.realised = ReportRealisation{realised.series,
                                            realised.stock,
                                            {realised.parts.begin(), realised.parts.end()},
                                            {realised.resistors.r1, realised.resistors.r2, realised.resistors.r3},
                                            realised.built.analysis.attenuationDb,
                                            realised.built.input,
                                            realised.built.output,
                                            realised.mostParts >= 3};
        const engine::PadAnalysis& built = realised.built.analysis;
        report.realised->watts = {built.r1Watts, built.r2Watts, built.r3Watts};
        if (request.type == engine::PadType::balanced) report.realised->watts.push_back(built.r2Watts);
    }
    report.tolerance = pad.tolerance;
    report.sweep = request.sweep;
    report.responses = pad.sweep;
    report.network = engine::padNetwork(report.type, request.sourceOhms, request.loadOhms);
    report.values = {r.r1, r.r2, r.r3};
    report.splitSource = request.type == engine::PadType::balanced;
    return report;
}

Report reportOf(const NetworkReport& network) {
    const NetworkRequest& request = network.request;
    const NetworkFigures& figures = network.figures;
    Report report;
    report.type = request.type;
    report.sourceOhms = request.sourceOhms;
    report.loadOhms = request.loadOhms;
    if (request.type == engine::NetworkPadType::splitter) report.ways = request.ways;
    report.attenuationDb = network.design.attenuationDb;
    report.minimumLossDb = network.minimumLossDb;
    // A perfect match gives -0 from the logarithm.
    report.mismatchLossDb = std::max(0.0, engine::mismatchLossDb(figures.input.match.rho));
    report.betweenOutputsDb = figures.betweenOutputsDb;
    const std::vector<engine::NetworkElement>& elements = network.network.elements;
    for (size_t k = 0; k < elements.size(); ++k)
        report.resistors.push_back({elements[k].name, elements[k].value, network.design.values[elements[k].value],
                                    k < figures.watts.size() ? figures.watts[k] : 0});
    report.sourceWatts = request.sourceWatts;
    report.sourceVolts = figures.sourceVolts;
    report.loadWatts = figures.loadWatts;
    report.loadVolts = figures.loadVolts;
    report.input = figures.input;
    report.output = figures.output;
    if (network.realised) {
        const NetworkRealisation& realised = *network.realised;
        report.realised = ReportRealisation{realised.series,
                                            realised.stock,
                                            realised.parts,
                                            realised.values,
                                            realised.figures.attenuationDb,
                                            realised.figures.input,
                                            realised.figures.output,
                                            realised.mostParts >= 3};
        for (size_t k = 0; k < elements.size(); ++k)
            report.realised->watts.push_back(k < realised.figures.watts.size() ? realised.figures.watts[k] : 0);
    }
    report.tolerance = network.tolerance;
    report.sweep = request.sweep;
    report.responses = network.sweep;
    report.network = network.network;
    report.values = network.design.values;
    return report;
}

std::string builtFromText(const ReportRealisation& realised) {
    if (realised.stock) return "the stock in " + realised.stock->file;
    return std::string(engine::seriesName(realised.series)) + " values";
}

bool isSplitter(const Report& report) {
    return report.type == engine::NetworkPadType::splitter;
}

std::vector<double> builtValues(const Report& report) {
    return report.realised ? report.realised->values : report.values;
}

RealisedResistor builtPart(const Report& report, size_t value) {
    return report.realised ? report.realised->parts[value] : idealPart(report.values[value]);
}

}  // namespace calc
