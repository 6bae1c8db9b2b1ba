// The pad design of a request: synthesis, minimum loss or levels as the pad screen combines
// them, then the analysis, the realisation and the tolerance range.
#include "calc/padReport.h"

#include <algorithm>

#include "calc/candidateCache.h"
#include "engine/networkPads.h"
#include "engine/padAnalysis.h"
#include "engine/padSynthesis.h"

namespace calc {

namespace {

void noteFault(PadReport& report, engine::Fault fault) {
    if (report.fault == engine::Fault::none) report.fault = fault;
}

}  // namespace

PadReport calculatePad(const PadRequest& request) {
    CandidateCache cache;
    return calculatePad(request, cache);
}

PadReport calculatePad(const PadRequest& request, CandidateCache& cache) {
    PadReport report;
    report.request = request;
    report.minimumLoss = engine::minimumLoss(request.sourceOhms, request.loadOhms);
    noteFault(report, report.minimumLoss.fault);

    engine::PadDesign design;
    switch (request.goal) {
    case PadGoal::attenuation:
        design = engine::designPad(request.type, request.sourceOhms, request.loadOhms, request.attenuationDb);
        break;
    case PadGoal::minimumLoss:
        design =
            engine::designPad(request.type, request.sourceOhms, request.loadOhms, report.minimumLoss.attenuationDb);
        break;
    case PadGoal::levels: {
        engine::Fault fault = engine::Fault::none;
        const double db = engine::attenuationFromLevels(request.sourceWatts, request.loadWatts, &fault);
        noteFault(report, fault);
        design = engine::designPadForLevels(request.type, request.sourceOhms, request.loadOhms, db);
        break;
    }
    case PadGoal::resistors: design.resistors = request.resistors; break;
    }
    if (request.goal != PadGoal::resistors) noteFault(report, design.fault);
    report.resistors = design.resistors;

    const engine::PadCircuit circuit{request.type, request.sourceOhms, request.loadOhms, report.resistors,
                                     request.sourceWatts};
    report.design = buildPad(circuit);
    noteFault(report, report.design.fault);
    report.attenuationDb =
        request.goal == PadGoal::resistors ? report.design.analysis.attenuationDb : design.attenuationDb;
    // A perfect match gives -0 from the logarithm.
    report.mismatchLossDb = std::max(0.0, engine::mismatchLossDb(report.design.input.match.rho));
    if (report.fault != engine::Fault::none) return report;

    engine::PadCircuit built = circuit;
    if (request.stock) {
        report.realised = realisePadFromStock(circuit, report.attenuationDb, request.stock,
                                              partsAllowed(request.pair, request.parts), cache);
        if (!report.realised) {
            report.stockTooSmall = true;
            return report;
        }
    } else if (request.series) {
        report.realised = realisePad(circuit, report.attenuationDb, *request.series,
                                     partsAllowed(request.pair, request.parts), cache);
    }
    if (report.realised) {
        noteFault(report, report.realised->built.fault);
        built.resistors = report.realised->resistors;
    }
    if (request.tolerancePercent) {
        report.tolerance = analyseTolerance(built, *request.tolerancePercent);
        noteFault(report, report.tolerance->fault);
    }
    if (request.sweep) {
        const engine::Network network =
            engine::padNetwork(engine::networkPadType(request.type), request.sourceOhms, request.loadOhms);
        engine::Fault fault = engine::Fault::none;
        report.sweep = sweepResponses(network, {built.resistors.r1, built.resistors.r2, built.resistors.r3},
                                      *request.sweep, fault);
        noteFault(report, fault);
    }
    return report;
}

}  // namespace calc
