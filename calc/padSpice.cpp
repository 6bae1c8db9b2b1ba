// A pad report as a SPICE netlist for an operating point: the source's EMF behind its impedance,
// the pad (its realised parts when there are any) and the load. The balanced pad is fed by a
// source split in two halves about ground, so that both of its sides have a reference.
#include <cmath>

#include "calc/padOutput.h"

namespace calc {

namespace {

struct Netlist {
    const std::string& suffix;
    std::string& out;

    std::string node(const char* name) const { return std::string(name) + suffix; }

    void resistor(const std::string& name, const std::string& from, const std::string& to, long double ohms) {
        out += name + suffix + ' ' + from + ' ' + to + ' ';
        appendNumber(static_cast<double>(ohms), out);
        out += '\n';
    }

    // One pad resistor: a single part, or two in parallel or in series (joined at a node of its own).
    void padResistor(const char* name, const std::string& from, const std::string& to, const RealisedResistor& part) {
        const std::string first = std::string(name) + (part.connection == Connection::single ? "" : "A");
        const std::string second = std::string(name) + "B";
        if (part.connection == Connection::series) {
            const std::string join = node((std::string(name) + "_join").c_str());
            resistor(first, from, join, part.first);
            resistor(second, join, to, part.second);
            return;
        }
        resistor(first, from, to, part.first);
        if (part.connection == Connection::parallel) resistor(second, from, to, part.second);
    }
};

RealisedResistor idealPart(double ohms) {
    return {Connection::single, ohms, 0, ohms};
}

}  // namespace

void writeSpiceTitle(const PadRequest& request, std::string& out) {
    out += "* mirdanox calc: ";
    out += padName(request.type);
    out += " pad between ";
    appendNumber(request.sourceOhms, out);
    out += " ohm and ";
    appendNumber(request.loadOhms, out);
    out += " ohm\n";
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

    Netlist net{suffix, out};
    const double emf = 2 * std::sqrt(request.sourceWatts * request.sourceOhms);
    if (request.type == engine::PadType::balanced) {
        const std::string inP = net.node("input_p"), inN = net.node("input_n");
        const std::string outP = net.node("output_p"), outN = net.node("output_n");
        out += "VSOURCE_P" + suffix + ' ' + net.node("source_emf_p") + " 0 DC ";
        appendNumber(emf / 2, out);
        out += "\nVSOURCE_N" + suffix + " 0 " + net.node("source_emf_n") + " DC ";
        appendNumber(emf / 2, out);
        out += '\n';
        net.resistor("RSOURCE_P", net.node("source_emf_p"), inP, request.sourceOhms / 2);
        net.resistor("RSOURCE_N", net.node("source_emf_n"), inN, request.sourceOhms / 2);
        net.padResistor("R1", inP, inN, parts[0]);
        net.padResistor("R2", inP, outP, parts[1]);
        net.padResistor("R4", inN, outN, parts[1]);
        net.padResistor("R3", outP, outN, parts[2]);
        net.resistor("RLOAD", outP, outN, request.loadOhms);
    } else {
        const std::string in = net.node("input"), outNode = net.node("output");
        out += "VSOURCE" + suffix + ' ' + net.node("source_emf") + " 0 DC ";
        appendNumber(emf, out);
        out += '\n';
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

void writeSpiceEnd(std::string& out) {
    out += ".op\n.end\n";
}

}  // namespace calc
