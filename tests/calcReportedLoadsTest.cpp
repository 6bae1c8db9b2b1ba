// A pad of single parts takes each part's dissipation from its report's own analysis, and its
// voltage from that and the part's value: on many random designs of every type, ideal and built
// from standard values, those are the figures of the DC solution of the circuit of every part
// (which ngspice checks), part for part; and a pad with a resistor of several parts is left to
// that solution.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "calc/networkReport.h"
#include "calc/padReport.h"
#include "calc/partCircuit.h"
#include "calc/partStress.h"
#include "calc/report.h"
#include "tests/designSampler.h"

namespace {

using engine::NetworkPadType;

struct Sampler : DesignSampler {
    using DesignSampler::DesignSampler;

    std::optional<engine::StandardSeries> series() {
        switch (upTo(4)) {
        case 0: return engine::StandardSeries::e24;
        case 1: return engine::StandardSeries::e96;
        default: return std::nullopt;
        }
    }
};

// The report of a random design of `type`, or nothing where the design has no sound report.
std::optional<calc::Report> randomReport(NetworkPadType type, Sampler& sample) {
    const double source = sample.decades(5, 5000);
    const double load = sample.upTo(2) == 0 ? source : sample.decades(5, 5000);
    const double watts = sample.decades(0.001, 1000);
    const double db = sample.decades(0.01, 120);
    switch (type) {
    case NetworkPadType::pi:
    case NetworkPadType::tee:
    case NetworkPadType::balanced: {
        calc::PadRequest request;
        request.type = type == NetworkPadType::pi    ? engine::PadType::pi
                       : type == NetworkPadType::tee ? engine::PadType::tee
                                                     : engine::PadType::balanced;
        request.sourceOhms = source;
        request.loadOhms = load;
        request.sourceWatts = watts;
        // Above the impedances' minimum loss.
        request.attenuationDb = calc::calculatePad(request).minimumLoss.attenuationDb + db;
        request.series = sample.series();
        const calc::PadReport pad = calc::calculatePad(request);
        if (pad.fault != engine::Fault::none || pad.stockTooSmall) return std::nullopt;
        return calc::reportOf(pad);
    }
    case NetworkPadType::bridgedTee:
    case NetworkPadType::hPad:
    case NetworkPadType::lPad:
    case NetworkPadType::splitter: break;
    }
    calc::NetworkRequest request;
    request.type = type;
    request.sourceOhms = source;
    request.loadOhms = type == NetworkPadType::hPad || type == NetworkPadType::lPad ? load : source;
    request.sourceWatts = watts;
    request.ways = engine::fewestWays + sample.upTo(engine::mostWays - engine::fewestWays + 1);
    request.series = sample.series();
    request.attenuationDb = db;
    if (type == NetworkPadType::hPad) {
        request.minimumLoss = true;
        const calc::NetworkReport least = calc::calculateNetwork(request);
        request.minimumLoss = sample.upTo(4) == 0;
        request.attenuationDb = least.minimumLossDb + db;
    }
    const calc::NetworkReport network = calc::calculateNetwork(request);
    if (network.fault != engine::Fault::none || network.stockTooSmall) return std::nullopt;
    return calc::reportOf(network);
}

bool closeTo(double reported, double solved) {
    return std::fabs(reported - solved) <= std::fabs(solved) * 1e-12;
}

TEST(CalcReportedLoads, ThePartsOfASinglePartPadAreThoseOfTheCircuitsSolution) {
    Sampler sample(20270103);
    const NetworkPadType types[] = {NetworkPadType::pi,         NetworkPadType::tee,  NetworkPadType::balanced,
                                    NetworkPadType::bridgedTee, NetworkPadType::hPad, NetworkPadType::lPad,
                                    NetworkPadType::splitter};
    for (const NetworkPadType type : types) {
        int compared = 0, built = 0;
        for (int design = 0; design < 600; ++design) {
            const std::optional<calc::Report> report = randomReport(type, sample);
            if (!report) continue;
            SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(type) << ", design " << design);
            std::vector<calc::BuiltPart> parts;
            std::vector<engine::PartLoad> loads;
            ASSERT_TRUE(calc::reportedPartLoads(*report, parts, loads));
            const calc::PartCircuit circuit = calc::partCircuit(*report);
            engine::Fault fault = engine::Fault::none;
            const std::vector<engine::PartLoad> solved =
                calc::partLoads(circuit, circuit.values, report->sourceWatts, fault);
            ASSERT_EQ(fault, engine::Fault::none);
            ASSERT_EQ(parts.size(), circuit.parts.size());
            ASSERT_EQ(loads.size(), solved.size());
            for (size_t k = 0; k < parts.size(); ++k) {
                EXPECT_EQ(parts[k].name, circuit.parts[k].name);
                EXPECT_EQ(parts[k].element, circuit.parts[k].element);
                EXPECT_EQ(parts[k].ohms, circuit.parts[k].ohms);
                EXPECT_PRED2(closeTo, loads[k].watts, solved[k].watts) << parts[k].name;
                EXPECT_PRED2(closeTo, loads[k].volts, solved[k].volts) << parts[k].name;
            }
            ++compared;
            built += report->realised ? 1 : 0;
        }
        // Most random designs are sound (an L-pad's impedances must differ), ideal and built alike.
        EXPECT_GT(compared, 250) << static_cast<int>(type);
        EXPECT_GT(built, 100) << static_cast<int>(type);
    }
}

TEST(CalcReportedLoads, APadWithAResistorOfSeveralPartsIsLeftToTheCircuit) {
    for (const int parts : {2, 3, 4}) {
        calc::PadRequest request;
        request.sourceOhms = 50;
        request.loadOhms = 75;
        request.attenuationDb = 10;
        request.series = engine::StandardSeries::e24;
        request.parts = parts;
        const calc::Report report = calc::reportOf(calc::calculatePad(request));
        // E24 has no value near enough to each of R1 to R3 on its own.
        bool several = false;
        for (const calc::RealisedResistor& part : report.realised->parts)
            several = several || part.network || part.connection != calc::Connection::single;
        ASSERT_TRUE(several) << parts;
        std::vector<calc::BuiltPart> found;
        std::vector<engine::PartLoad> loads;
        EXPECT_FALSE(calc::reportedPartLoads(report, found, loads)) << parts;
        EXPECT_TRUE(found.empty());
        EXPECT_TRUE(loads.empty());
    }
}

}  // namespace
