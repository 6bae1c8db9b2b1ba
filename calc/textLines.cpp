// The lines of the text reports: labels and aligned figures in the screens' forms.
#include "calc/textLines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calc/calcValue.h"
#include "calc/stock.h"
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

std::string preferredCell(long double ohms, engine::PreferredSeries preferred) {
    engine::FormatOptions options;
    options.preferred = preferred;
    std::string text = engine::formatValue(static_cast<double>(ohms), unit::ohm, options);
    // From 0.1 to 1 ohm the screens' form has the decimals of whole ohms, which leave a
    // preferred value one or two digits short ("0.5" for 0.47): there its digits follow the point.
    const size_t number = text.find_first_not_of(' '), end = text.find(' ', number);
    if (number != std::string::npos && end != std::string::npos && text.compare(number, 2, "0.") == 0) {
        char fraction[32];
        const int digits = preferred == engine::PreferredSeries::fivePercent ? 2 : 3;
        std::snprintf(fraction, sizeof fraction, "%.*Lf", digits, ohms);
        const std::string shown = fraction;
        text = (end > shown.size() ? std::string(end - shown.size(), ' ') : "") + shown + text.substr(end);
    }
    return utf8Text(text);
}

engine::PreferredSeries preferredOf(engine::StandardSeries series) {
    return series <= engine::StandardSeries::e24 ? engine::PreferredSeries::fivePercent
                                                 : engine::PreferredSeries::onePercent;
}

std::string seriesValueText(long double ohms, engine::StandardSeries series) {
    std::string text = preferredCell(ohms, preferredOf(series));
    const size_t first = text.find_first_not_of(' ');
    text.erase(0, first);
    if (const size_t gap = text.find("  "); gap != std::string::npos) text.erase(gap, 1);
    return text;
}

std::string preciseOhmsText(double ohms) {
    static constexpr const char* prefixes[] = {"m", "", "k", "M", "G", "T"};
    // The value rounded to seven digits first, so that one just below a power of a thousand is
    // shown as the power it rounds to ("1.000000 Ω", not "1000.0000 mΩ").
    char rounded[48];
    std::snprintf(rounded, sizeof rounded, "%.6e", ohms);
    const int exponent = std::atoi(std::strchr(rounded, 'e') + 1);
    const int group = std::clamp(exponent >= 0 ? exponent / 3 + 1 : -((-exponent + 2) / 3) + 1, 0, 5);
    const int decimals = std::clamp(6 - (exponent - 3 * (group - 1)), 0, 9);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f %s\xCE\xA9", decimals,
                  std::strtod(rounded, nullptr) / std::pow(1000.0, group - 1), prefixes[group]);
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

void matchLine(const char* label, const engine::MatchFigures& match, std::string& out) {
    line(label,
         std::string(9, ' ') + "   " + rhoText(match.rho) + "  " + cell(match.vswr, unit::ratio) + "  " +
             cell(match.returnLossDb, unit::decibel),
         out);
}

void portHeading(std::string& out) {
    line("", "Impedance     Rho       VSWR  Return loss   Angle", out);
}

std::string partsText(const RealisedResistor& part, engine::StandardSeries series, const Stock* stock) {
    auto valueText = [series, stock](long double ohms) {
        return stock != nullptr ? stockValueText(*stock, ohms) : seriesValueText(ohms, series);
    };
    if (part.network) return engine::networkFormula(*part.network, valueText);
    std::string text = valueText(part.first);
    if (part.connection == Connection::single) return text;
    text += part.connection == Connection::parallel ? " || " : " + ";
    return text + valueText(part.second);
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
