// Pad reports as aligned text, every figure in the screens' four-digit engineering form.
#include <cstdio>

#include "calc/calcValue.h"
#include "calc/padOutput.h"
#include "calc/sweepOutput.h"
#include "calc/textLines.h"
#include "engine/formatValue.h"

namespace calc {

namespace {

namespace unit = engine::unit;

// Writes pad reports as text in two forms: writePadText gives a labelled block per design, while
// the table functions give one heading and then a row per design. Both forms start from the same
// title line and append to the caller's string. Optional parts follow the basic figures in a fixed
// order, realisation before tolerance, and the table's heading and rows must keep to that same
// order.
const char* padTitle(engine::PadType type) {
    switch (type) {
    case engine::PadType::tee: return "Tee pad";
    case engine::PadType::balanced: return "Balanced pad";
    case engine::PadType::pi: break;
    }
    return "Pi pad";
}

std::string titleLine(const PadRequest& request) {
    return std::string(padTitle(request.type)) + ", source " + shownValue(request.sourceOhms, unit::ohm) + ", load " +
           shownValue(request.loadOhms, unit::ohm) + "\n";
}

// Needs report.realised to be set, which writePadText checks. The attenuation and port figures
// come from the analysis of the built pad, so they can differ from the design's figures printed
// above them.
void realisedBlock(const PadReport& report, std::string& out) {
    const Realisation& realised = *report.realised;
    out += "Built from ";
    out += engine::seriesName(realised.series);
    out += " values\n";
    // Gathered into an array so that one index picks the label, the value and the parts of the
    // same resistor.
    const double values[3] = {realised.resistors.r1, realised.resistors.r2, realised.resistors.r3};
    const char* labels[3] = {"R1", "R2", "R3"};
    for (size_t k = 0; k < 3; ++k)
        line(labels[k], cell(values[k], unit::ohm) + "   " + partsText(realised.parts[k], realised.series), out);
    // The realisation holds three resistors; R4 repeats the value and parts of R2, at index 1.
    if (report.request.type == engine::PadType::balanced)
        line("R4", cell(values[1], unit::ohm) + "   " + partsText(realised.parts[1], realised.series), out);
    line("Attenuation", cell(realised.built.analysis.attenuationDb, unit::decibel), out);
    portHeading(out);
    portLine("Input", realised.built.input, out);
    portLine("Output", realised.built.output, out);
}

}  // namespace

void writePadText(const PadReport& report, std::string& out) {
    const PadRequest& request = report.request;
    const engine::PadAnalysis& analysis = report.design.analysis;
    out += titleLine(request);
    line("Attenuation", cell(report.attenuationDb, unit::decibel), out);
    line("Minimum loss", cell(report.minimumLoss.attenuationDb, unit::decibel), out);
    // Each resistor line pairs the ideal resistance with the power from the analysis of the ideal
    // design, not of the built pad.
    line("R1", cell(report.resistors.r1, unit::ohm) + "   " + cell(analysis.r1Watts, unit::watt), out);
    line("R2", cell(report.resistors.r2, unit::ohm) + "   " + cell(analysis.r2Watts, unit::watt), out);
    line("R3", cell(report.resistors.r3, unit::ohm) + "   " + cell(analysis.r3Watts, unit::watt), out);
    // R4 has no fields of its own, so both its resistance and its power are those of R2.
    if (request.type == engine::PadType::balanced)
        line("R4", cell(report.resistors.r2, unit::ohm) + "   " + cell(analysis.r2Watts, unit::watt), out);
    line("Source level", cell(request.sourceWatts, unit::watt) + "   " + cell(analysis.sourceVolts, unit::volt), out);
    line("Load level", cell(analysis.loadWatts, unit::watt) + "   " + cell(analysis.loadVolts, unit::volt), out);
    portHeading(out);
    portLine("Input", report.design.input, out);
    portLine("Output", report.design.output, out);
    line("Mismatch loss", cell(report.mismatchLossDb, unit::decibel) + " at input end", out);
    if (report.realised) realisedBlock(report, out);
    // The flag tells the writer whether a realised pad exists, since calculatePad then takes the
    // range from that pad and not from the ideal one.
    if (report.tolerance) writeToleranceText(*report.tolerance, report.realised.has_value(), out);
    // Tested on the request because report.sweep is a plain vector, and the strays are held only
    // in the request.
    if (request.sweep) writeSweepText(report.sweep, request.sweep->strays, out);
}

// Columns are chosen from the request, as no design is at hand yet, while the rows test the
// report. The two agree as long as calculatePad met no fault before its optional stages. The
// spacing is typed by hand, so a change to a row's cells or separators needs a matching change
// here.
void writeTableTextHeading(const PadRequest& request, std::string& out) {
    out += titleLine(request);
    out += "Attenuation        R1         R2         R3";
    if (request.series) out += "   Built att.  Input RL  Output RL";
    if (request.tolerancePercent) out += "   Att. min   Att. max";
    out += '\n';
}

// Shows only R1 to R3 even for a balanced pad, whose R4 equals R2.
void writeTableTextRow(const PadReport& report, std::string& out) {
    out += cell(report.attenuationDb, unit::decibel);
    for (double ohms : {report.resistors.r1, report.resistors.r2, report.resistors.r3})
        out += "  " + cell(ohms, unit::ohm);
    // Three cells, matching the three headings added for a series; they must come before the
    // tolerance pair.
    if (report.realised) {
        const BuiltPad& built = report.realised->built;
        out += "   " + cell(built.analysis.attenuationDb, unit::decibel) + " " +
               cell(built.input.match.returnLossDb, unit::decibel) + "  " +
               cell(built.output.match.returnLossDb, unit::decibel);
    }
    if (report.tolerance)
        out += "  " + cell(report.tolerance->attenuationDbMin, unit::decibel) + "  " +
               cell(report.tolerance->attenuationDbMax, unit::decibel);
    out += '\n';
}

}  // namespace calc
