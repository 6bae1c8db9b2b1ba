// The response with strays as text, JSON and CSV.
#include "calc/sweepOutput.h"

#include <cstdio>

#include "calc/calcValue.h"
#include "calc/jsonFields.h"
#include "calc/padOutput.h"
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

}  // namespace

void writeSweepText(const std::vector<engine::NetworkResponse>& sweep, const engine::Strays& strays, std::string& out) {
    out += "With " + trimmed(withUnit(strays.leadHenries, 'H')) + " in series and " +
           trimmed(withUnit(strays.shuntFarads, 'F')) + " across each resistor\n";
    out += "   Frequency  Attenuation   Input RL  Output RL  Input VSWR  Output VSWR    Phase\n";
    for (const engine::NetworkResponse& r : sweep) {
        char phase[24];
        std::snprintf(phase, sizeof phase, "%8.2f°", r.phaseDeg);
        out += "  " + withUnit(r.hertz, 'H', "z") + "   " + cell(r.attenuationDb, unit::decibel) + "  " +
               cell(r.inputReturnLossDb, unit::decibel) + "  " + cell(r.outputReturnLossDb, unit::decibel) + "  " +
               cell(r.inputVswr, unit::ratio) + "    " + cell(r.outputVswr, unit::ratio) + " " + phase + "\n";
    }
}

void writeSweepJson(const std::vector<engine::NetworkResponse>& sweep, std::string& out) {
    key("sweep", out);
    out += '[';
    for (const engine::NetworkResponse& r : sweep) {
        out += '{';
        field("frequency_hz", r.hertz, out);
        field("attenuation_db", r.attenuationDb, out);
        key("input", out);
        out += '{';
        field("return_loss_db", r.inputReturnLossDb, out);
        field("vswr", r.inputVswr, out);
        close('}', out);
        key("output", out);
        out += '{';
        field("return_loss_db", r.outputReturnLossDb, out);
        field("vswr", r.outputVswr, out);
        close('}', out);
        field("phase_deg", r.phaseDeg, out);
        close('}', out);
    }
    close(']', out);
}

void writeSweepCsvHeader(std::string& out) {
    out +=
        "frequency_hz,sweep_attenuation_db,sweep_input_return_loss_db,sweep_input_vswr,sweep_output_return_loss_db,"
        "sweep_output_vswr,sweep_phase_deg,";
}

void writeSweepCsvValues(const engine::NetworkResponse& r, std::string& out) {
    for (double value :
         {r.hertz, r.attenuationDb, r.inputReturnLossDb, r.inputVswr, r.outputReturnLossDb, r.outputVswr, r.phaseDeg}) {
        appendNumber(value, out);
        out += ',';
    }
}

}  // namespace calc
