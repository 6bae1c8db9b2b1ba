// The response with strays as a block of text.
#include "calc/sweepOutput.h"

#include <cstdio>

#include "calc/calcValue.h"
#include "engine/formatValue.h"

namespace calc {

namespace {

namespace unit = engine::unit;

// A frequency, inductance or capacitance in the screens' four-digit form: the formatter's
// prefix before a unit letter of its own ("100.0 MHz", "0.300 pF").
std::string withUnit(double value, char letter, const char* rest = "") {
    return utf8Text(engine::formatValue(value, static_cast<uint8_t>(letter))) + rest;
}

std::string trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    if (const size_t gap = text.find("  "); gap != std::string::npos) text.erase(gap, 1);
    return text;
}

std::string cell(double value, uint8_t unitChar) {
    return utf8Text(engine::formatValue(value, unitChar));
}

void writeResponses(const std::vector<engine::NetworkResponse>& sweep, std::string& out) {
    out += "   Frequency  Attenuation   Input RL  Output RL  Input VSWR  Output VSWR    Phase\n";
    for (const engine::NetworkResponse& r : sweep) {
        char phase[24];
        std::snprintf(phase, sizeof phase, "%8.2f°", r.phaseDeg);
        out += "  " + withUnit(r.hertz, 'H', "z") + "   " + cell(r.attenuationDb, unit::decibel) + "  " +
               cell(r.inputReturnLossDb, unit::decibel) + "  " + cell(r.outputReturnLossDb, unit::decibel) + "  " +
               cell(r.inputVswr, unit::ratio) + "    " + cell(r.outputVswr, unit::ratio) + " " + phase + "\n";
    }
}

}  // namespace

void writeSweepText(const std::vector<engine::NetworkResponse>& sweep, const engine::Strays& strays, std::string& out) {
    out += "With " + trimmed(withUnit(strays.leadHenries, 'H')) + " in series and " +
           trimmed(withUnit(strays.shuntFarads, 'F')) + " across each resistor\n";
    writeResponses(sweep, out);
}

void writeSweepText(const std::vector<engine::NetworkResponse>& sweep,
                    const std::vector<engine::ResistorPackage>& packages, std::string& out) {
    out += "With the strays of each part's package\n";
    for (const engine::ResistorPackage& package : packages)
        out += "  " + package.name + ": " + trimmed(withUnit(package.seriesHenries.value_or(0), 'H')) + " in series, " +
               trimmed(withUnit(package.parallelFarads.value_or(0), 'F')) + " across, " +
               trimmed(withUnit(package.groundFarads.value_or(0), 'F')) + " from each end to ground\n";
    writeResponses(sweep, out);
}

}  // namespace calc
