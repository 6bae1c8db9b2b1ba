// A design of the pad types the screens do not have (bridged Tee, H-pad, L-pad, splitter) from
// the command line: the design, its figures at its ports, its standard-value realisation, its
// tolerance range and its response with strays.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "calc/builtPad.h"
#include "calc/realisation.h"
#include "calc/sweep.h"
#include "calc/tolerance.h"
#include "engine/networkPads.h"

namespace calc {

struct NetworkRequest {
    engine::NetworkPadType type = engine::NetworkPadType::bridgedTee;
    double sourceOhms = 50, loadOhms = 50;
    double attenuationDb = 0;  // bridged Tee and H-pad
    bool minimumLoss = false;  // H-pad: the attenuation is the impedances' minimum loss
    int ways = engine::fewestWays;
    double sourceWatts = 1;
    std::optional<engine::StandardSeries> series;
    std::shared_ptr<const Stock> stock;  // --stock: the parts on hand, in place of a series
    bool pair = false;                   // --pair: as --parts=2
    int parts = 1;                       // --parts: the most parts of each resistor
    std::optional<double> tolerancePercent;
    std::optional<FrequencySweep> sweep;
};

// A network with values at DC, driven from its input by the source's available power.
struct NetworkFigures {
    std::vector<double> watts;  // each element's dissipation
    double sourceVolts = 0, loadWatts = 0, loadVolts = 0;
    double attenuationDb = 0;     // input to the first output
    double betweenOutputsDb = 0;  // splitter: from one output to another
    PortFigures input, output;    // output: the first output
    engine::Fault fault = engine::Fault::none;
};
NetworkFigures networkFigures(const engine::Network& network, const std::vector<double>& values, double sourceWatts);

struct NetworkRealisation {
    engine::StandardSeries series = engine::StandardSeries::e24;
    std::shared_ptr<const Stock> stock;   // the parts on hand it was built from, in place of the series
    int mostParts = 1;                    // of any resistor, as allowed
    std::vector<RealisedResistor> parts;  // one for each designed value
    std::vector<double> values;
    NetworkFigures figures;
};

// The parts, chosen together, closest to `targetDb` and to a match at both ends; never worse on
// both than the nearest value for each.
// `mostParts` (1 to 4) as `partsAllowed` gives it.
NetworkRealisation realiseNetwork(const engine::Network& network, const std::vector<double>& ideals, double targetDb,
                                  engine::StandardSeries series, int mostParts);

// The same choice from the parts of `stock`, within their counts, as realisePadFromStock makes it;
// none when the stock has too few parts to build the network at all.
std::optional<NetworkRealisation> realiseNetworkFromStock(const engine::Network& network,
                                                          const std::vector<double>& ideals, double targetDb,
                                                          const std::shared_ptr<const Stock>& stock, int mostParts);

// The worst case with every tolerance group of resistors anywhere within ±percent.
ToleranceRange networkTolerance(const engine::Network& network, const std::vector<double>& values, double percent);

struct NetworkReport {
    NetworkRequest request;
    engine::Network network;
    engine::NetworkDesign design;
    double minimumLossDb = 0;
    NetworkFigures figures;
    std::optional<NetworkRealisation> realised;
    std::optional<ToleranceRange> tolerance;     // of the realised pad when there is one
    std::vector<engine::NetworkResponse> sweep;  // of the realised pad when there is one
    bool stockTooSmall = false;                  // --stock has too few parts to build it
    engine::Fault fault = engine::Fault::none;
};

NetworkReport calculateNetwork(const NetworkRequest& request);

}  // namespace calc
