// Pad reports as aligned text, every figure in the screens' four-digit engineering form.
#include <cstdio>

#include "calc/calcValue.h"
#include "calc/padOutput.h"
#include "engine/formatValue.h"

namespace calc {

namespace {

namespace unit = engine::unit;

constexpr int labelWidth = 16;

// A value as the screens show it, 9 characters wide, in UTF-8.
std::string cell(double value, uint8_t unitChar) {
    return utf8Text(engine::formatValue(value, unitChar));
}

void line(const char* label, const std::string& figures, std::string& out) {
    char start[32];
    std::snprintf(start, sizeof start, "  %-*s", labelWidth, label);
    out += start;
    out += figures;
    out += '\n';
}

std::string rhoText(double rho) {
    char text[16];
    std::snprintf(text, sizeof text, "%5.3f", rho);
    return text;
}

void portLine(const char* label, const PortFigures& port, std::string& out) {
    line(label,
         cell(port.impedanceOhms, unit::ohm) + "   " + rhoText(port.match.rho) + "  " +
             cell(port.match.vswr, unit::ratio) + "  " + cell(port.match.returnLossDb, unit::decibel) + "     " +
             (port.angleDeg == 0 ? "  0°" : "180°"),
         out);
}

void portHeading(std::string& out) {
    line("", "Impedance     Rho       VSWR  Return loss   Angle", out);
}

// A series value with as many digits as its series has ("62 Ω", "61.9 Ω").
std::string seriesValueText(long double ohms, engine::StandardSeries series) {
    engine::FormatOptions options;
    options.preferred = series <= engine::StandardSeries::e24 ? engine::PreferredSeries::fivePercent
                                                              : engine::PreferredSeries::onePercent;
    std::string text = utf8Text(engine::formatValue(static_cast<double>(ohms), unit::ohm, options));
    const size_t first = text.find_first_not_of(' ');
    text.erase(0, first);
    if (const size_t gap = text.find("  "); gap != std::string::npos) text.erase(gap, 1);
    return text;
}

std::string partsText(const RealisedResistor& part, engine::StandardSeries series) {
    std::string text = seriesValueText(part.first, series);
    if (part.connection == Connection::single) return text;
    text += part.connection == Connection::parallel ? " || " : " + ";
    return text + seriesValueText(part.second, series);
}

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

void realisedBlock(const PadReport& report, std::string& out) {
    const Realisation& realised = *report.realised;
    out += "Built from ";
    out += engine::seriesName(realised.series);
    out += " values\n";
    const double values[3] = {realised.resistors.r1, realised.resistors.r2, realised.resistors.r3};
    const char* labels[3] = {"R1", "R2", "R3"};
    for (size_t k = 0; k < 3; ++k)
        line(labels[k], cell(values[k], unit::ohm) + "   " + partsText(realised.parts[k], realised.series), out);
    if (report.request.type == engine::PadType::balanced)
        line("R4", cell(values[1], unit::ohm) + "   " + partsText(realised.parts[1], realised.series), out);
    line("Attenuation", cell(realised.built.analysis.attenuationDb, unit::decibel), out);
    portHeading(out);
    portLine("Input", realised.built.input, out);
    portLine("Output", realised.built.output, out);
}

void toleranceBlock(const ToleranceRange& range, bool realised, std::string& out) {
    char heading[96];
    std::snprintf(heading, sizeof heading, "Worst case with every resistor%s within %g %%\n",
                  realised ? " as built" : "", range.percent);
    out += heading;
    line("Attenuation",
         cell(range.attenuationDbMin, unit::decibel) + " to " + cell(range.attenuationDbMax, unit::decibel), out);
    line("Input",
         "return loss " + cell(range.inputReturnLossDbMin, unit::decibel) + " or more, VSWR " +
             cell(range.inputVswrMax, unit::ratio) + " or less",
         out);
    line("Output",
         "return loss " + cell(range.outputReturnLossDbMin, unit::decibel) + " or more, VSWR " +
             cell(range.outputVswrMax, unit::ratio) + " or less",
         out);
}

}  // namespace

void writePadText(const PadReport& report, std::string& out) {
    const PadRequest& request = report.request;
    const engine::PadAnalysis& analysis = report.design.analysis;
    out += titleLine(request);
    line("Attenuation", cell(report.attenuationDb, unit::decibel), out);
    line("Minimum loss", cell(report.minimumLoss.attenuationDb, unit::decibel), out);
    line("R1", cell(report.resistors.r1, unit::ohm) + "   " + cell(analysis.r1Watts, unit::watt), out);
    line("R2", cell(report.resistors.r2, unit::ohm) + "   " + cell(analysis.r2Watts, unit::watt), out);
    line("R3", cell(report.resistors.r3, unit::ohm) + "   " + cell(analysis.r3Watts, unit::watt), out);
    if (request.type == engine::PadType::balanced)
        line("R4", cell(report.resistors.r2, unit::ohm) + "   " + cell(analysis.r2Watts, unit::watt), out);
    line("Source level", cell(request.sourceWatts, unit::watt) + "   " + cell(analysis.sourceVolts, unit::volt), out);
    line("Load level", cell(analysis.loadWatts, unit::watt) + "   " + cell(analysis.loadVolts, unit::volt), out);
    portHeading(out);
    portLine("Input", report.design.input, out);
    portLine("Output", report.design.output, out);
    line("Mismatch loss", cell(report.mismatchLossDb, unit::decibel) + " at input end", out);
    if (report.realised) realisedBlock(report, out);
    if (report.tolerance) toleranceBlock(*report.tolerance, report.realised.has_value(), out);
}

void writeTableTextHeading(const PadRequest& request, std::string& out) {
    out += titleLine(request);
    out += "Attenuation        R1         R2         R3";
    if (request.series) out += "   Built att.  Input RL  Output RL";
    if (request.tolerancePercent) out += "   Att. min   Att. max";
    out += '\n';
}

void writeTableTextRow(const PadReport& report, std::string& out) {
    out += cell(report.attenuationDb, unit::decibel);
    for (double ohms : {report.resistors.r1, report.resistors.r2, report.resistors.r3})
        out += "  " + cell(ohms, unit::ohm);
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
