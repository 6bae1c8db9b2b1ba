// The lines of the text reports: labels and aligned figures in the screens' forms.
#include "calc/textLines.h"

#include <cmath>
#include <cstdio>

#include "calc/calcValue.h"
#include "engine/formatValue.h"

namespace calc {

namespace {

namespace unit = engine::unit;

constexpr int labelWidth = 16;

std::string rhoText(double rho) {
    char text[16];
    std::snprintf(text, sizeof text, "%5.3f", rho);
    return text;
}

}  // namespace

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

std::string cell(double value, uint8_t unitChar) {
    return utf8Text(engine::formatValue(value, unitChar));
}

double dbmOfWatts(double watts) {
    return 10.0 * std::log10(watts) + 30.0;
}

std::string dbmCell(double watts) {
    if (!(watts > 0) || !std::isfinite(watts)) return std::string(10, ' ');
    return utf8Text(engine::formatValue(dbmOfWatts(watts), engine::unit::decibel)) + "m";
}

void line(const char* label, const std::string& figures, std::string& out) {
    char start[32];
    std::snprintf(start, sizeof start, "  %-*s", labelWidth, label);
    out += start;
    out += figures;
    out += '\n';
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

std::string partsText(const RealisedResistor& part, engine::StandardSeries series) {
    if (part.network)
        return engine::networkFormula(*part.network, [series](double ohms) { return seriesValueText(ohms, series); });
    std::string text = seriesValueText(part.first, series);
    if (part.connection == Connection::single) return text;
    text += part.connection == Connection::parallel ? " || " : " + ";
    return text + seriesValueText(part.second, series);
}

void writeToleranceText(const ToleranceRange& range, bool realised, std::string& out) {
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

}  // namespace calc
