// Pad reports as CSV: one header row, one row per design (per frequency of a sweep), the JSON keys
// joined by underscores.
#include <array>

#include "calc/csvColumns.h"
#include "calc/padOutput.h"
#include "calc/sweepOutput.h"

namespace calc {

namespace {

// Writes pad reports as CSV, with the header and the rows produced by separate calls so that
// several designs can share one header. Both take the number of resistor columns from the pad type
// and must list their sections in the same order. Cells end in a comma, and the last one of a row
// becomes the newline. In a sweep the cells of the design are built once and repeated before each
// response.
constexpr std::array<const char*, 4> resistorNames{"R1", "R2", "R3", "R4"};

size_t resistorCount(engine::PadType type) {
    return type == engine::PadType::balanced ? 4 : 3;
}

void column(const std::string& name, std::string& out) {
    out += name;
    out += ',';
}

void resistorColumns(const std::string& prefix, const char* unit, size_t count, std::string& out) {
    for (size_t k = 0; k < count; ++k) column(prefix + resistorNames[k] + unit, out);
}

// A fourth resistor is a second R2, so it repeats that value; with a count of 3 the last entry is
// not written.
void resistorValues(const engine::PadResistors& r, size_t count, std::string& out) {
    const std::array<double, 4> values{r.r1, r.r2, r.r3, r.r2};
    for (size_t k = 0; k < count; ++k) writeCsvValue(values[k], out);
}

// "100", "100||220" or "100+220".
void partsText(const RealisedResistor& part, std::string& out) {
    appendNumber(static_cast<double>(part.first), out);
    if (part.connection == Connection::single) return;
    out += part.connection == Connection::parallel ? "||" : "+";
    appendNumber(static_cast<double>(part.second), out);
}

// Overwrites the trailing comma, so the row must have at least one cell and nothing after its
// comma.
void endRow(std::string& out) {
    out.back() = '\n';
}

}  // namespace

// The optional columns follow the request, while `writeCsvRow` follows what the report contains,
// so rows line up only under a header written for a request with the same options and the same
// number of resistors.
void writeCsvHeader(const PadRequest& request, std::string& out) {
    const size_t count = resistorCount(request.type);
    out += "pad,source_ohms,load_ohms,attenuation_db,minimum_loss_db,";
    resistorColumns("", "_ohms", count, out);
    resistorColumns("", "_w", count, out);
    out += "source_w,source_v,load_w,load_v,";
    writePortCsvHeader("input_", out);
    writePortCsvHeader("output_", out);
    out += "mismatch_loss_db,";
    if (request.series) {
        out += "realised_series,";
        resistorColumns("realised_", "_ohms", count, out);
        resistorColumns("realised_", "_parts", count, out);
        out += "realised_attenuation_db,";
        writePortCsvHeader("realised_input_", out);
        writePortCsvHeader("realised_output_", out);
    }
    if (request.tolerancePercent) writeToleranceCsvHeader(out);
    if (request.sweep) writeSweepCsvHeader(out);
    endRow(out);
}

void writeCsvRow(const PadReport& report, std::string& out) {
    const PadRequest& request = report.request;
    const engine::PadAnalysis& analysis = report.design.analysis;
    const size_t count = resistorCount(request.type);
    // `out` may already hold the header and earlier rows, so the start of this one is remembered.
    const size_t start = out.size();
    column(padName(request.type), out);
    writeCsvValue(request.sourceOhms, out);
    writeCsvValue(request.loadOhms, out);
    writeCsvValue(report.attenuationDb, out);
    writeCsvValue(report.minimumLoss.attenuationDb, out);
    resistorValues(report.resistors, count, out);
    // The resistor structure only carries the dissipations here, so that R4 takes the watts of R2
    // in the same way as its ohms.
    resistorValues({analysis.r1Watts, analysis.r2Watts, analysis.r3Watts}, count, out);
    writeCsvValue(request.sourceWatts, out);
    writeCsvValue(analysis.sourceVolts, out);
    writeCsvValue(analysis.loadWatts, out);
    writeCsvValue(analysis.loadVolts, out);
    writePortCsvValues(report.design.input, out);
    writePortCsvValues(report.design.output, out);
    writeCsvValue(report.mismatchLossDb, out);
    if (report.realised) {
        const Realisation& realised = *report.realised;
        column(std::string(engine::seriesName(realised.series)), out);
        resistorValues(realised.resistors, count, out);
        for (size_t k = 0; k < count; ++k) {
            // R4 has no entry of its own among the parts and shows those of R2, at index 1.
            partsText(realised.parts[k == 3 ? 1 : k], out);
            out += ',';
        }
        writeCsvValue(realised.built.analysis.attenuationDb, out);
        writePortCsvValues(realised.built.input, out);
        writePortCsvValues(realised.built.output, out);
    }
    if (report.tolerance) writeToleranceCsvValues(*report.tolerance, out);
    if (!request.sweep) return endRow(out);
    // One row per frequency, each with the whole design.
    const std::string design = out.substr(start);
    // Takes the unfinished row back out, since each response writes its own copy: 3 frequencies
    // give 3 rows, and a sweep with no responses gives none.
    out.resize(start);
    for (const engine::NetworkResponse& response : report.sweep) {
        out += design;
        writeSweepCsvValues(response, out);
        endRow(out);
    }
}

}  // namespace calc
