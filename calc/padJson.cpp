// A pad report as one JSON object, numbers in base units (ohms, watts, volts, dB).
#include <array>

#include "calc/jsonFields.h"
#include "calc/padOutput.h"
#include "calc/sweepOutput.h"

namespace calc {

namespace {

// Appends one pad report to a string as a single JSON object: the request and the design first,
// then whichever optional sections apply. writePadJson passes the same string to every helper, so
// members come out in call order. The members spelled out by hand end in a comma, ready for the
// next one, and the outermost object drops its last character once it is closed.
constexpr std::array<const char*, 4> resistorKeys{"R1", "R2", "R3", "R4"};

// R1 to R3, and R4 (equal to R2) for the balanced pad.
void resistorObject(const char* name, engine::PadType type, const std::array<double, 3>& values, std::string& out) {
    key(name, out);
    out += '{';
    const size_t count = type == engine::PadType::balanced ? 4 : 3;
    // The array holds three values, so k = 3 takes the name R4 but reads values[1]. With {100, 50,
    // 100} a balanced pad gives R1 100, R2 50, R3 100 and R4 50; another type stops after R3.
    for (size_t k = 0; k < count; ++k) field(resistorKeys[k], values[k == 3 ? 1 : k], out);
    close('}', out);
}

void partsObject(engine::PadType type, const Realisation& realised, std::string& out) {
    key("parts", out);
    out += '{';
    const size_t count = type == engine::PadType::balanced ? 4 : 3;
    for (size_t k = 0; k < count; ++k) partObject(resistorKeys[k], realised.parts[k == 3 ? 1 : k], out);
    close('}', out);
}

// Dereferences report.realised without a test, so the caller must check it first, as writePadJson
// does.
void realisedObject(const PadReport& report, std::string& out) {
    const Realisation& realised = *report.realised;
    const engine::PadType type = report.request.type;
    key("realised", out);
    out += "{\"series\":\"";
    out += engine::seriesName(realised.series);
    out += "\",";
    resistorObject("resistors", type, {realised.resistors.r1, realised.resistors.r2, realised.resistors.r3}, out);
    partsObject(type, realised, out);
    field("attenuation_db", realised.built.analysis.attenuationDb, out);
    portObject("input", realised.built.input, out);
    portObject("output", realised.built.output, out);
    close('}', out);
}

}  // namespace

void writePadJson(const PadReport& report, std::string& out) {
    const PadRequest& request = report.request;
    const engine::PadAnalysis& analysis = report.design.analysis;
    out += "{\"pad\":\"";
    out += padName(request.type);
    out += "\",";
    field("source_ohms", request.sourceOhms, out);
    field("load_ohms", request.loadOhms, out);
    field("attenuation_db", report.attenuationDb, out);
    field("minimum_loss_db", report.minimumLoss.attenuationDb, out);
    resistorObject("resistors", request.type, {report.resistors.r1, report.resistors.r2, report.resistors.r3}, out);
    resistorObject("dissipation_w", request.type, {analysis.r1Watts, analysis.r2Watts, analysis.r3Watts}, out);
    field("source_w", request.sourceWatts, out);
    field("source_v", analysis.sourceVolts, out);
    field("load_w", analysis.loadWatts, out);
    field("load_v", analysis.loadVolts, out);
    portObject("input", report.design.input, out);
    portObject("output", report.design.output, out);
    field("mismatch_loss_db", report.mismatchLossDb, out);
    // A section that was not calculated leaves its key out altogether instead of giving a null.
    if (report.realised) realisedObject(report, out);
    if (report.tolerance) toleranceObject(*report.tolerance, out);
    if (request.sweep) writeSweepJson(report.sweep, out);
    close('}', out);
    // Only the outermost object does this; a nested one is followed by more output.
    out.pop_back();
}

}  // namespace calc
