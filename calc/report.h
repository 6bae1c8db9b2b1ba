// One report for every pad type: the figures every writer prints, and the circuit the netlist,
// the S-parameters and the schematic are drawn from.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/loadFigures.h"
#include "calc/networkReport.h"
#include "calc/packageStrays.h"
#include "calc/padReport.h"
#include "calc/partFigures.h"

namespace calc {

// A resistor as the reports list it; the balanced pad's R4 and the H-pad's halves share a value.
struct ReportResistor {
    std::string name;
    size_t value = 0;  // index into the designed (and realised) values
    double ohms = 0, watts = 0;
};

struct ReportRealisation {
    engine::StandardSeries series = engine::StandardSeries::e24;
    std::shared_ptr<const Stock> stock;   // the parts on hand it was built from, in place of the series
    std::vector<RealisedResistor> parts;  // one per designed value
    std::vector<double> values;           // what the parts make
    double attenuationDb = 0;
    PortFigures input, output;
    bool networks = false;      // parts of up to three or four parts were allowed: each has its formula
    std::vector<double> watts;  // each of the report's resistors' dissipation as built, in their order
};

struct Report {
    engine::NetworkPadType type = engine::NetworkPadType::pi;
    double sourceOhms = 50, loadOhms = 50;
    int ways = 0;  // the splitter's outputs, 0 for the other types
    double attenuationDb = 0, minimumLossDb = 0;
    double mismatchLossDb = 0;              // at the input end
    double betweenOutputsDb = 0;            // the splitter's, from one output to another
    std::vector<ReportResistor> resistors;  // in the order the reports list them
    double sourceWatts = 1, sourceVolts = 0, loadWatts = 0, loadVolts = 0;
    PortFigures input, output;  // output: the first output
    std::optional<ReportRealisation> realised;
    std::optional<ToleranceRange> tolerance;
    std::optional<FrequencySweep> sweep;
    std::vector<engine::NetworkResponse> responses;  // over the sweep, of the pad as built
    std::optional<PartReport> stress;                // with --stress or a package: every part as built
    std::optional<LoadMismatchReport> loadMismatch;  // with a mismatched load
    std::optional<PackageStrays> packageStrays;      // --strays=package: the circuit the responses are of

    engine::Network network;     // the pad as the engine analyses it
    std::vector<double> values;  // the designed values
    bool splitSource = false;    // the screens' balanced pad: its netlist's source is split about ground
};

// Both from sound reports only.
Report reportOf(const PadReport& pad);
Report reportOf(const NetworkReport& network);

bool isSplitter(const Report& report);
// What the pad is built from: "E24 values", or "the stock in FILE".
std::string builtFromText(const ReportRealisation& realised);
// The values and parts the pad is built with: the realised ones, else the designed ones exactly.
std::vector<double> builtValues(const Report& report);
RealisedResistor builtPart(const Report& report, size_t value);

}  // namespace calc
