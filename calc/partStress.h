// The stress on every part of a pad as built, and each part's package: checked in the one named,
// or the first of the table that carries it.
#pragma once
#include <optional>
#include <vector>

#include "calc/partCircuit.h"

namespace calc {

struct Stock;

// Each part's dissipation and the voltage across it at DC, driven from the input by the
// source's available power; empty with `fault` set when the circuit has no solution.
std::vector<engine::PartLoad> partLoads(const PartCircuit& circuit, const std::vector<double>& values,
                                        double sourceWatts, engine::Fault& fault);

// Where every resistor of the pad is one part of the value the report's analysis gave its
// dissipation for, each part (in the netlist's order) and its load from that dissipation, the
// voltage from it and the part's value: the figures `partLoads` gives for those parts, without a
// second solution. False, and nothing set, where a resistor is of several parts.
bool reportedPartLoads(const Report& report, std::vector<BuiltPart>& parts, std::vector<engine::PartLoad>& loads);
// Those figures part by part, what the report must hold for them checked once.
class ReportedLoads {
public:
    explicit ReportedLoads(const Report& report);
    // Part `k` (the report's network's element k): its value and load; false where its resistor
    // is of several parts or its dissipation is not a number.
    bool of(size_t k, double& ohms, engine::PartLoad& load) const;

private:
    const Report& report;
    const std::vector<engine::NetworkElement>& elements;
    const std::vector<ReportResistor>& resistors;
    const std::vector<double>& analysed;  // the values the dissipations are of, in the resistors' order
    bool lined;                           // the realisation's figures are one for each resistor
};

// The packages the stock names for the parts of these values and loads: where a value is stocked
// in several packages, the parts of it that dissipate most take the rows of the highest rating at
// the ambient first, and the rows that name no package last. None for a part whose row names no
// package.
std::vector<const engine::ResistorPackage*> stockedPackages(const Stock& stock, const std::vector<double>& ohms,
                                                            const std::vector<engine::PartLoad>& loads,
                                                            const std::vector<engine::ResistorPackage>& packages,
                                                            double ambientC);

// The most each part dissipates and bears with every part anywhere within ±percent. A part's
// figures rise or fall steadily with each other resistance (a ratio of linear functions of it),
// and the other resistors act on them only through their whole resistances, which span their
// tolerance with all of their parts at one end: so the corners of the resistor's own parts,
// with every other tolerance group of resistors at either end, hold the worst of them.
std::vector<engine::PartLoad> worstPartLoads(const PartCircuit& circuit, double sourceWatts, double percent,
                                             engine::Fault& fault);

// Each part hot in `packages` (one for each part) at the power of `loads`: its coefficient the
// package's, or `tcrPpmPerK` for all.
std::vector<HotPart> hotParts(const PartCircuit& circuit, const std::vector<engine::PartLoad>& loads,
                              const std::vector<const engine::ResistorPackage*>& packages, double ambientC,
                              std::optional<double> tcrPpmPerK);
// The pad's attenuation and return losses at DC with every part at `ohms`.
HotPad hotPad(const PartCircuit& circuit, const std::vector<double>& ohms, engine::Fault& fault);

// The report of the parts: their stress and, as `request` asks, their packages from `packages`
// (a named package is one of them).
PartReport partReport(const Report& report, const PartRequest& request,
                      const std::vector<engine::ResistorPackage>& packages);

}  // namespace calc
