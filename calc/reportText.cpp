// Reports of every pad type as aligned text, every figure in the screens' four-digit engineering
// form.
#include "calc/calcValue.h"
#include "calc/padOutput.h"
#include "calc/partOutput.h"
#include "calc/sweepOutput.h"
#include "calc/textLines.h"
#include "engine/formatValue.h"

namespace calc {

namespace {

namespace unit = engine::unit;
using engine::NetworkPadType;

std::string titleLine(NetworkPadType type, int ways, double sourceOhms, double loadOhms) {
    const std::string source = shownValue(sourceOhms, unit::ohm);
    const std::string load = shownValue(loadOhms, unit::ohm);
    switch (type) {
    case NetworkPadType::pi: return "Pi pad, source " + source + ", load " + load + "\n";
    case NetworkPadType::tee: return "Tee pad, source " + source + ", load " + load + "\n";
    case NetworkPadType::balanced: return "Balanced pad, source " + source + ", load " + load + "\n";
    case NetworkPadType::bridgedTee: return "Bridged Tee pad, impedance " + source + "\n";
    case NetworkPadType::splitter:
        return "Resistive splitter, " + std::to_string(ways) + " ways, impedance " + source + "\n";
    case NetworkPadType::lPad: return "L-pad, source " + source + ", load " + load + "\n";
    case NetworkPadType::hPad: break;
    }
    return "H-pad, source " + source + ", load " + load + "\n";
}

void portLines(const Report& report, const PortFigures& input, const PortFigures& output, std::string& out) {
    portHeading(out);
    portLine("Input", input, out);
    portLine(isSplitter(report) ? "Each output" : "Output", output, out);
}

void realisedBlock(const Report& report, std::string& out) {
    const ReportRealisation& realised = *report.realised;
    out += "Built from " + builtFromText(realised) + "\n";
    for (const ReportResistor& resistor : report.resistors)
        line(resistor.name.c_str(),
             cell(realised.values[resistor.value], unit::ohm) + "   " +
                 partsText(realised.parts[resistor.value], realised.series, realised.stock.get()),
             out);
    line("Attenuation", cell(realised.attenuationDb, unit::decibel), out);
    portLines(report, realised.input, realised.output, out);
}

void loadMismatchLines(const LoadMismatch& mismatch, std::string& out) {
    portHeading(out);
    matchLine("Input at best", mismatch.best, out);
    matchLine("Input at worst", mismatch.worst, out);
    portLine("Load open", mismatch.open, out);
    portLine("Load shorted", mismatch.shorted, out);
}

void loadMismatchBlock(const Report& report, std::string& out) {
    const LoadMismatchReport& mismatch = *report.loadMismatch;
    out += isSplitter(report) ? "With one output's load" : "With a load";
    out += " of VSWR " + shownValue(mismatch.load.vswr, unit::ratio) + " (return loss " +
           shownValue(mismatch.load.returnLossDb, unit::decibel) + ") at any phase";
    out += isSplitter(report) ? ", the others matched\n" : "\n";
    loadMismatchLines(mismatch.designed, out);
    if (!mismatch.built) return;
    out += "As built from ";
    out += engine::seriesName(report.realised->series);
    out += " values\n";
    loadMismatchLines(*mismatch.built, out);
}

}  // namespace

void writeReportText(const Report& report, std::string& out) {
    const bool splitter = isSplitter(report);
    out += titleLine(report.type, report.ways, report.sourceOhms, report.loadOhms);
    line(splitter ? "Loss to outputs" : "Attenuation", cell(report.attenuationDb, unit::decibel), out);
    if (splitter)
        line("Between outputs", cell(report.betweenOutputsDb, unit::decibel), out);
    else
        line("Minimum loss", cell(report.minimumLossDb, unit::decibel), out);
    for (const ReportResistor& resistor : report.resistors)
        line(resistor.name.c_str(), cell(resistor.ohms, unit::ohm) + "   " + cell(resistor.watts, unit::watt), out);
    line("Source level",
         cell(report.sourceWatts, unit::watt) + "   " + cell(report.sourceVolts, unit::volt) + "   " +
             dbmCell(report.sourceWatts),
         out);
    line(splitter ? "Each load level" : "Load level",
         cell(report.loadWatts, unit::watt) + "   " + cell(report.loadVolts, unit::volt) + "   " +
             dbmCell(report.loadWatts),
         out);
    portLines(report, report.input, report.output, out);
    line("Mismatch loss", cell(report.mismatchLossDb, unit::decibel) + " at input end", out);
    if (report.realised) realisedBlock(report, out);
    if (report.tolerance) writeToleranceText(*report.tolerance, report.realised.has_value(), out);
    if (report.loadMismatch) loadMismatchBlock(report, out);
    if (report.stress) writePartsText(*report.stress, out);
    if (report.packageStrays)
        writeSweepText(report.responses, report.packageStrays->used, out);
    else if (report.sweep)
        writeSweepText(report.responses, report.sweep->strays, out);
}

void writeTableTextHeading(const PadRequest& request, const PartRequest& parts, size_t verdictWidth, std::string& out) {
    out += titleLine(engine::networkPadType(request.type), 0, request.sourceOhms, request.loadOhms);
    out += "Attenuation        R1         R2         R3";
    if (request.series || request.stock) out += "   Built att.  Input RL  Output RL";
    if (request.tolerancePercent) out += "   Att. min   Att. max";
    if (parts.wanted()) out += partTableHeading(parts, verdictWidth);
    if (request.series || request.stock) out += "   Parts";
    out += '\n';
}

void writeTableTextRow(const Report& report, const std::optional<PartTableCells>& parts, size_t verdictWidth,
                       std::string& out) {
    out += cell(report.attenuationDb, unit::decibel);
    for (double ohms : report.values) out += "  " + cell(ohms, unit::ohm);
    if (report.realised) {
        const ReportRealisation& built = *report.realised;
        out += "   " + cell(built.attenuationDb, unit::decibel) + " " +
               cell(built.input.match.returnLossDb, unit::decibel) + "  " +
               cell(built.output.match.returnLossDb, unit::decibel);
    }
    if (report.tolerance)
        out += "  " + cell(report.tolerance->attenuationDbMin, unit::decibel) + "  " +
               cell(report.tolerance->attenuationDbMax, unit::decibel);
    if (parts) appendPartTableCells(*parts, verdictWidth, out);
    // The parts chosen, last, as their formulas differ in length.
    if (report.realised) {
        const ReportRealisation& built = *report.realised;
        for (size_t k = 0; k < report.resistors.size(); ++k)
            out += (k == 0 ? "   " : "; ") + report.resistors[k].name + " " +
                   partsText(built.parts[report.resistors[k].value], built.series, built.stock.get());
    }
    out += '\n';
}

}  // namespace calc
