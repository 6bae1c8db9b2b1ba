// The bridged Tee, H-pad, L-pad and splitter as one JSON object, with the keys of the other pads.
#include "calc/jsonFields.h"
#include "calc/networkOutput.h"
#include "calc/padOutput.h"
#include "calc/sweepOutput.h"

namespace calc {

namespace {

// Each resistor by name, with the value of its element.
template <typename Value>
void elementObject(const char* name, const engine::Network& network, Value valueOf, std::string& out) {
    // The callback receives the element's position in the network, not its value index, so each
    // caller decides which of the two its data is ordered by.
    key(name, out);
    out += '{';
    for (size_t k = 0; k < network.elements.size(); ++k) field(network.elements[k].name.c_str(), valueOf(k), out);
    close('}', out);
}

// Writes the parts under the element names; elements that share a designed value repeat the same
// parts, because both reach them through one value index.
void partsObject(const engine::Network& network, const NetworkRealisation& realised, std::string& out) {
    key("parts", out);
    out += '{';
    for (const engine::NetworkElement& element : network.elements)
        partObject(element.name.c_str(), realised.parts[element.value], out);
    close('}', out);
}

}  // namespace

// Appends the object to `out` without a newline. Members are written back to back, each leaving a
// comma for the next, so a new one can be put between two others without touching them. A
// realisation or tolerance range that the report lacks has its key left out altogether.
void writeNetworkJson(const NetworkReport& report, std::string& out) {
    const NetworkRequest& request = report.request;
    const engine::Network& network = report.network;
    const bool splitter = request.type == engine::NetworkPadType::splitter;
    out += "{\"pad\":\"";
    out += networkPadName(request.type);
    out += "\",";
    field("source_ohms", request.sourceOhms, out);
    field("load_ohms", request.loadOhms, out);
    if (splitter) {
        field("ways", request.ways, out);
        field("loss_db", report.design.attenuationDb, out);
        field("loss_between_outputs_db", report.figures.betweenOutputsDb, out);
    } else {
        field("attenuation_db", report.design.attenuationDb, out);
        field("minimum_loss_db", report.minimumLossDb, out);
    }
    const auto& values = report.design.values;
    // Resistances go through the value index, so two elements designed equal show the same figure.
    elementObject(
        "resistors", network, [&](size_t k) { return values[network.elements[k].value]; }, out);
    // Dissipations are stored one for each element, hence the plain position: equal resistors can
    // carry different currents.
    elementObject(
        "dissipation_w", network, [&](size_t k) { return report.figures.watts[k]; }, out);
    field("source_w", request.sourceWatts, out);
    field("source_v", report.figures.sourceVolts, out);
    field("load_w", report.figures.loadWatts, out);
    field("load_v", report.figures.loadVolts, out);
    portObject("input", report.figures.input, out);
    portObject("output", report.figures.output, out);
    if (report.realised) {
        const NetworkRealisation& realised = *report.realised;
        key("realised", out);
        out += "{\"series\":\"";
        out += engine::seriesName(realised.series);
        out += "\",";
        // The realised object repeats the key names of the design, which its own nesting keeps
        // apart.
        elementObject(
            "resistors", network, [&](size_t k) { return realised.values[network.elements[k].value]; }, out);
        partsObject(network, realised, out);
        field("attenuation_db", realised.figures.attenuationDb, out);
        portObject("input", realised.figures.input, out);
        portObject("output", realised.figures.output, out);
        close('}', out);
    }
    if (report.tolerance) toleranceObject(*report.tolerance, out);
    if (request.sweep) writeSweepJson(report.sweep, out);
    close('}', out);
    // Nothing follows the outermost object, so the separator left after its closing brace is
    // dropped.
    out.pop_back();
}

}  // namespace calc
