// Pad reports as CSV: one header row, one row per design (per frequency of a sweep), the JSON keys
// joined by underscores.
#include <array>

#include "calc/padOutput.h"
#include "calc/sweepOutput.h"

namespace calc {

namespace {

constexpr std::array<const char*, 4> resistorNames{"R1", "R2", "R3", "R4"};
constexpr std::array<const char*, 5> portColumns{"impedance_ohms", "rho", "vswr", "return_loss_db", "angle_deg"};

size_t resistorCount(engine::PadType type) {
    return type == engine::PadType::balanced ? 4 : 3;
}

void column(const std::string& name, std::string& out) {
    out += name;
    out += ',';
}

void value(double number, std::string& out) {
    appendNumber(number, out);
    out += ',';
}

void resistorColumns(const std::string& prefix, const char* unit, size_t count, std::string& out) {
    for (size_t k = 0; k < count; ++k) column(prefix + resistorNames[k] + unit, out);
}

void portHeader(const std::string& prefix, std::string& out) {
    for (const char* name : portColumns) column(prefix + name, out);
}

void resistorValues(const engine::PadResistors& r, size_t count, std::string& out) {
    const std::array<double, 4> values{r.r1, r.r2, r.r3, r.r2};
    for (size_t k = 0; k < count; ++k) value(values[k], out);
}

void portValues(const PortFigures& port, std::string& out) {
    value(port.impedanceOhms, out);
    value(port.match.rho, out);
    value(port.match.vswr, out);
    value(port.match.returnLossDb, out);
    value(port.angleDeg, out);
}

// "100", "100||220" or "100+220".
void partsText(const RealisedResistor& part, std::string& out) {
    appendNumber(static_cast<double>(part.first), out);
    if (part.connection == Connection::single) return;
    out += part.connection == Connection::parallel ? "||" : "+";
    appendNumber(static_cast<double>(part.second), out);
}

void endRow(std::string& out) {
    out.back() = '\n';
}

}  // namespace

void writeCsvHeader(const PadRequest& request, std::string& out) {
    const size_t count = resistorCount(request.type);
    out += "pad,source_ohms,load_ohms,attenuation_db,minimum_loss_db,";
    resistorColumns("", "_ohms", count, out);
    resistorColumns("", "_w", count, out);
    out += "source_w,source_v,load_w,load_v,";
    portHeader("input_", out);
    portHeader("output_", out);
    out += "mismatch_loss_db,";
    if (request.series) {
        out += "realised_series,";
        resistorColumns("realised_", "_ohms", count, out);
        resistorColumns("realised_", "_parts", count, out);
        out += "realised_attenuation_db,";
        portHeader("realised_input_", out);
        portHeader("realised_output_", out);
    }
    if (request.tolerancePercent)
        out +=
            "tolerance_percent,tolerance_attenuation_db_min,tolerance_attenuation_db_max,"
            "tolerance_input_return_loss_db_min,tolerance_output_return_loss_db_min,tolerance_input_vswr_max,"
            "tolerance_output_vswr_max,";
    if (request.sweep) writeSweepCsvHeader(out);
    endRow(out);
}

void writeCsvRow(const PadReport& report, std::string& out) {
    const PadRequest& request = report.request;
    const engine::PadAnalysis& analysis = report.design.analysis;
    const size_t count = resistorCount(request.type);
    const size_t start = out.size();
    column(padName(request.type), out);
    value(request.sourceOhms, out);
    value(request.loadOhms, out);
    value(report.attenuationDb, out);
    value(report.minimumLoss.attenuationDb, out);
    resistorValues(report.resistors, count, out);
    resistorValues({analysis.r1Watts, analysis.r2Watts, analysis.r3Watts}, count, out);
    value(request.sourceWatts, out);
    value(analysis.sourceVolts, out);
    value(analysis.loadWatts, out);
    value(analysis.loadVolts, out);
    portValues(report.design.input, out);
    portValues(report.design.output, out);
    value(report.mismatchLossDb, out);
    if (report.realised) {
        const Realisation& realised = *report.realised;
        column(std::string(engine::seriesName(realised.series)), out);
        resistorValues(realised.resistors, count, out);
        for (size_t k = 0; k < count; ++k) {
            partsText(realised.parts[k == 3 ? 1 : k], out);
            out += ',';
        }
        value(realised.built.analysis.attenuationDb, out);
        portValues(realised.built.input, out);
        portValues(realised.built.output, out);
    }
    if (report.tolerance) {
        const ToleranceRange& range = *report.tolerance;
        for (double figure : {range.percent, range.attenuationDbMin, range.attenuationDbMax, range.inputReturnLossDbMin,
                              range.outputReturnLossDbMin, range.inputVswrMax, range.outputVswrMax})
            value(figure, out);
    }
    if (!request.sweep) return endRow(out);
    // One row per frequency, each with the whole design.
    const std::string design = out.substr(start);
    out.resize(start);
    for (const engine::NetworkResponse& response : report.sweep) {
        out += design;
        writeSweepCsvValues(response, out);
        endRow(out);
    }
}

}  // namespace calc
