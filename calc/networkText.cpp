// The bridged Tee, H-pad, L-pad and splitter as aligned text, as the screens show figures.
#include "calc/calcValue.h"
#include "calc/networkOutput.h"
#include "calc/sweepOutput.h"
#include "calc/textLines.h"
#include "engine/formatValue.h"

namespace calc {

namespace {

namespace unit = engine::unit;
using engine::NetworkPadType;

// Formats a network report as lines of text: a title, the design with its levels and port figures,
// then the realised pad, tolerance range and sweep where they are present. The splitter shares the
// layout but has other labels, since its loss is a result of the design and its figures stand for
// each output. The short pad names that the CSV, JSON and SPICE writers use are defined here as
// well.
std::string titleLine(const NetworkRequest& request) {
    const std::string source = shownValue(request.sourceOhms, unit::ohm);
    switch (request.type) {
    case NetworkPadType::bridgedTee: return "Bridged Tee pad, impedance " + source + "\n";
    case NetworkPadType::splitter:
        return "Resistive splitter, " + std::to_string(request.ways) + " ways, impedance " + source + "\n";
    case NetworkPadType::lPad:
        return "L-pad, source " + source + ", load " + shownValue(request.loadOhms, unit::ohm) + "\n";
    default: return "H-pad, source " + source + ", load " + shownValue(request.loadOhms, unit::ohm) + "\n";
    }
}

// Serves the ideal and the realised figures alike. More than two ports means several outputs, and
// the figures of the first are then labelled as those of each.
void portLines(const engine::Network& network, const NetworkFigures& figures, std::string& out) {
    portHeading(out);
    portLine("Input", figures.input, out);
    portLine(network.ports.size() > 2 ? "Each output" : "Output", figures.output, out);
}

}  // namespace

// These names go into machine-read output, so changing one changes the CSV and JSON that other
// programs parse.
const char* networkPadName(NetworkPadType type) {
    switch (type) {
    case NetworkPadType::bridgedTee: return "bridged-tee";
    case NetworkPadType::hPad: return "h-pad";
    case NetworkPadType::lPad: return "l-pad";
    case NetworkPadType::splitter: return "splitter";
    case NetworkPadType::pi: return "pi";
    case NetworkPadType::tee: return "tee";
    case NetworkPadType::balanced: break;
    }
    // Reached by the balanced type, and by a value outside the enumeration, so the result is never
    // null.
    return "balanced";
}

void writeNetworkText(const NetworkReport& report, std::string& out) {
    const NetworkRequest& request = report.request;
    const engine::Network& network = report.network;
    const bool splitter = request.type == NetworkPadType::splitter;
    out += titleLine(request);
    line(splitter ? "Loss to outputs" : "Attenuation", cell(report.design.attenuationDb, unit::decibel), out);
    if (splitter)
        line("Between outputs", cell(report.figures.betweenOutputsDb, unit::decibel), out);
    else
        line("Minimum loss", cell(report.minimumLossDb, unit::decibel), out);
    // The position is needed as well as the element: dissipations are stored by position,
    // resistances by the element's value index. Two elements sharing a value show equal ohms but
    // may show different watts.
    for (size_t k = 0; k < network.elements.size(); ++k) {
        const engine::NetworkElement& element = network.elements[k];
        line(element.name.c_str(),
             cell(report.design.values[element.value], unit::ohm) + "   " + cell(report.figures.watts[k], unit::watt),
             out);
    }
    // Power and voltage share a line: 1 W available from 50 ohm stands beside 7.07 V, the level
    // across a matched load and not the EMF.
    line("Source level", cell(request.sourceWatts, unit::watt) + "   " + cell(report.figures.sourceVolts, unit::volt),
         out);
    line(splitter ? "Each load level" : "Load level",
         cell(report.figures.loadWatts, unit::watt) + "   " + cell(report.figures.loadVolts, unit::volt), out);
    portLines(network, report.figures, out);
    if (report.realised) {
        const NetworkRealisation& realised = *report.realised;
        out += "Built from ";
        out += engine::seriesName(realised.series);
        out += " values\n";
        // Shows the resistance the parts reach together, then the parts that make it up.
        for (const engine::NetworkElement& element : network.elements)
            line(element.name.c_str(),
                 cell(realised.values[element.value], unit::ohm) + "   " +
                     partsText(realised.parts[element.value], realised.series),
                 out);
        line("Attenuation", cell(realised.figures.attenuationDb, unit::decibel), out);
        portLines(network, realised.figures, out);
    }
    // The flag tells the writer whether the range belongs to the realised pad or to the ideal
    // design.
    if (report.tolerance) writeToleranceText(*report.tolerance, report.realised.has_value(), out);
    if (request.sweep) writeSweepText(report.sweep, request.sweep->strays, out);
}

}  // namespace calc
