// A report as a SPICE netlist for an operating point (and an AC sweep with strays), node for node
// as the engine analyses the pad: the source's EMF behind its impedance, the pad (its realised
// parts when there are any) and a load at every output. The screens' balanced pad is fed by a
// source split in two halves about ground, so that both of its sides have a reference.
#include <cmath>

#include "calc/netlist.h"
#include "calc/padOutput.h"

namespace calc {

namespace {

bool screenPad(engine::NetworkPadType type) {
    return type == engine::NetworkPadType::pi || type == engine::NetworkPadType::tee ||
           type == engine::NetworkPadType::balanced;
}

}  // namespace

void writeSpiceTitle(const Report& report, std::string& out) {
    writeSpiceTitleLine(std::string(networkPadName(report.type)) + (screenPad(report.type) ? " pad" : ""),
                        report.sourceOhms, report.loadOhms, out);
    out += '\n';
}

void writeSpiceCircuit(const Report& report, const std::string& suffix, std::string& out) {
    out += "* ";
    out += report.realised ? "built from " + builtFromText(*report.realised) + ", " : std::string();
    out += "designed for ";
    appendNumber(report.attenuationDb, out);
    out += " dB; source of ";
    appendNumber(report.sourceWatts, out);
    out += " W available\n";

    // With package strays the circuit is that of every part, and a balanced pad may have ground
    // as a node of its own, fed by a source split about it.
    const PackageStrays* strays = report.packageStrays ? &*report.packageStrays : nullptr;
    const engine::Network& network = strays != nullptr ? strays->circuit.network : report.network;
    const bool split = report.splitSource || network.inputSplit;
    Netlist net{suffix, out, report.sweep ? report.sweep->strays : engine::Strays{}, report.sweep.has_value()};
    // With the split source the balanced pad's reference, its lower input line, is a node of its own.
    auto name = [&](int index) {
        if (index == network.groundNode && index != 0) return std::string("0");
        return index == 0 && split ? std::string("input_n") : network.nodes[static_cast<size_t>(index)];
    };
    auto node = [&](int index) { return net.node(name(index)); };
    const engine::NetworkPort& input = network.ports[0];
    const double emf = 2 * std::sqrt(report.sourceWatts * report.sourceOhms);
    if (split) {
        net.source("VSOURCE_P", net.node("source_emf_p"), "0", emf / 2);
        net.source("VSOURCE_N", "0", net.node("source_emf_n"), emf / 2);
        net.resistor("RSOURCE_P", net.node("source_emf_p"), node(input.positive), report.sourceOhms / 2);
        net.resistor("RSOURCE_N", net.node("source_emf_n"), node(input.negative), report.sourceOhms / 2);
    } else {
        net.source("VSOURCE", net.node("source_emf"), node(input.negative), emf);
        net.resistor("RSOURCE", net.node("source_emf"), node(input.positive), report.sourceOhms);
    }
    if (strays != nullptr) {
        const PartCircuit& circuit = strays->circuit;
        for (size_t k = 0; k < network.elements.size(); ++k) {
            const engine::NetworkElement& element = network.elements[k];
            net.part(circuit.parts[k].name, node(element.from), node(element.to), circuit.values[element.value],
                     network.elementStrays[k]);
        }
        for (size_t k = 0; k < network.groundFarads.size(); ++k)
            if (network.groundFarads[k] > 0 && static_cast<int>(k) != network.groundNode)
                net.capacitor("CGROUND_" + name(static_cast<int>(k)), node(static_cast<int>(k)),
                              node(network.groundNode), network.groundFarads[k]);
    } else {
        for (const engine::NetworkElement& element : network.elements)
            net.padResistor(element.name, node(element.from), node(element.to), builtPart(report, element.value));
    }
    for (size_t k = 1; k < network.ports.size(); ++k) {
        const engine::NetworkPort& port = network.ports[k];
        net.resistor(network.ports.size() > 2 ? "RLOAD" + std::to_string(k) : "RLOAD", node(port.positive),
                     node(port.negative), port.ohms);
    }
}

void writeSpiceEnd(const Report& report, std::string& out) {
    writeSpiceAnalyses(report.sweep, out);
}

}  // namespace calc
