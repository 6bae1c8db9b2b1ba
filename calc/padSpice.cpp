// A pad report as a SPICE netlist for an operating point (and an AC sweep with strays): the source's EMF behind its
// impedance, the pad (its realised parts when there are any) and the load. The balanced pad is fed by a source split in
// two halves about ground, so that both of its sides have a reference.
#include <cmath>

#include "calc/netlist.h"
#include "calc/padOutput.h"

namespace calc {

void writeSpiceTitle(const PadRequest& request, std::string& out) {
    writeSpiceTitleLine(std::string(padName(request.type)) + " pad", request.sourceOhms, request.loadOhms, out);
    out += '\n';
}

void writeSpiceCircuit(const PadReport& report, const std::string& suffix, std::string& out) {
    const PadRequest& request = report.request;
    std::array<RealisedResistor, 3> parts{idealPart(report.resistors.r1), idealPart(report.resistors.r2),
                                          idealPart(report.resistors.r3)};
    out += "* ";
    out += report.realised ? "built from " + std::string(engine::seriesName(report.realised->series)) + " values, "
                           : std::string();
    out += "designed for ";
    appendNumber(report.attenuationDb, out);
    out += " dB; source of ";
    appendNumber(request.sourceWatts, out);
    out += " W available\n";
    if (report.realised) parts = report.realised->parts;

    Netlist net{suffix, out, request.sweep ? request.sweep->strays : engine::Strays{}, request.sweep.has_value()};
    const double emf = 2 * std::sqrt(request.sourceWatts * request.sourceOhms);
    if (request.type == engine::PadType::balanced) {
        const std::string inP = net.node("input_p"), inN = net.node("input_n");
        const std::string outP = net.node("output_p"), outN = net.node("output_n");
        net.source("VSOURCE_P", net.node("source_emf_p"), "0", emf / 2);
        net.source("VSOURCE_N", "0", net.node("source_emf_n"), emf / 2);
        net.resistor("RSOURCE_P", net.node("source_emf_p"), inP, request.sourceOhms / 2);
        net.resistor("RSOURCE_N", net.node("source_emf_n"), inN, request.sourceOhms / 2);
        net.padResistor("R1", inP, inN, parts[0]);
        net.padResistor("R2", inP, outP, parts[1]);
        net.padResistor("R4", inN, outN, parts[1]);
        net.padResistor("R3", outP, outN, parts[2]);
        net.resistor("RLOAD", outP, outN, request.loadOhms);
    } else {
        const std::string in = net.node("input"), outNode = net.node("output");
        net.source("VSOURCE", net.node("source_emf"), "0", emf);
        net.resistor("RSOURCE", net.node("source_emf"), in, request.sourceOhms);
        if (request.type == engine::PadType::tee) {
            const std::string middle = net.node("middle");
            net.padResistor("R1", in, middle, parts[0]);
            net.padResistor("R2", middle, "0", parts[1]);
            net.padResistor("R3", middle, outNode, parts[2]);
        } else {
            net.padResistor("R1", in, "0", parts[0]);
            net.padResistor("R2", in, outNode, parts[1]);
            net.padResistor("R3", outNode, "0", parts[2]);
        }
        net.resistor("RLOAD", outNode, "0", request.loadOhms);
    }
}

void writeSpiceEnd(const PadRequest& request, std::string& out) {
    writeSpiceAnalyses(request.sweep, out);
}

}  // namespace calc
