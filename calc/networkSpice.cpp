// The bridged Tee, H-pad, L-pad and splitter as a SPICE deck, node for node as the engine
// analyses them: the H-pad's lower input line is the reference.
#include <cmath>

#include "calc/netlist.h"
#include "calc/networkOutput.h"
#include "calc/padOutput.h"

namespace calc {

// Writes a complete SPICE deck for one pad: title and comment line, source, pad resistors, loads
// and analyses. Node names come from the engine's network, so the simulated circuit has the same
// connections as the analysed one. The resistors are the realised parts when the report has them,
// otherwise the ideal values.
void writeNetworkSpice(const NetworkReport& report, std::string& out) {
    const NetworkRequest& request = report.request;
    const engine::Network& network = report.network;
    writeSpiceTitleLine(networkPadName(request.type), request.sourceOhms, request.loadOhms, out);
    out += "\n* ";
    out += report.realised ? "built from " + std::string(engine::seriesName(report.realised->series)) + " values, "
                           : std::string();
    out += "designed for ";
    appendNumber(report.design.attenuationDb, out);
    out += " dB; source of ";
    appendNumber(request.sourceWatts, out);
    out += " W available\n";

    const std::string none;
    Netlist net{none, out, request.sweep ? request.sweep->strays : engine::Strays{}, request.sweep.has_value()};
    auto node = [&](int index) { return network.nodes[static_cast<size_t>(index)]; };
    const engine::NetworkPort& input = network.ports[0];
    // The EMF is twice the voltage across a matched load, as in the analysis: 1 W from 50 ohm
    // needs 14.14 V behind RSOURCE.
    net.source("VSOURCE", "source_emf", node(input.negative), 2 * std::sqrt(request.sourceWatts * request.sourceOhms));
    net.resistor("RSOURCE", "source_emf", node(input.positive), request.sourceOhms);
    for (const engine::NetworkElement& element : network.elements) {
        const RealisedResistor part =
            report.realised ? report.realised->parts[element.value] : idealPart(report.design.values[element.value]);
        net.padResistor(element.name, node(element.from), node(element.to), part);
    }
    // Port 0 is the input, so loads start at port 1: a single output gets RLOAD, several get
    // RLOAD1, RLOAD2 and so on.
    for (size_t k = 1; k < network.ports.size(); ++k) {
        const engine::NetworkPort& port = network.ports[k];
        net.resistor(network.ports.size() > 2 ? "RLOAD" + std::to_string(k) : "RLOAD", node(port.positive),
                     node(port.negative), port.ohms);
    }
    // Has to come last, because its .end closes the deck.
    writeSpiceAnalyses(request.sweep, out);
}

}  // namespace calc
