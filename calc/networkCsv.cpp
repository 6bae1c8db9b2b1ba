// The bridged Tee, H-pad, L-pad and splitter as CSV: the JSON keys joined by underscores.
#include "calc/csvColumns.h"
#include "calc/networkOutput.h"
#include "calc/padOutput.h"
#include "calc/sweepOutput.h"

namespace calc {

namespace {

// Lays out a network report as CSV: a header row, then one row, or one row for each response of a
// sweep. Column names and cells come from separate functions that walk the same sections in the
// same order, so a column added to one must be added to the other at the same place. Names and
// cells carry a trailing comma, and the last comma of a row is overwritten by its newline.
void header(const NetworkReport& report, std::string& out) {
    const engine::Network& network = report.network;
    const bool splitter = report.request.type == engine::NetworkPadType::splitter;
    out += splitter ? "pad,source_ohms,load_ohms,ways,loss_db,loss_between_outputs_db,"
                    : "pad,source_ohms,load_ohms,attenuation_db,minimum_loss_db,";
    // The unit is the outer loop, so elements A and B give A_ohms,B_ohms,A_w,B_w, not pairs; the
    // cells are grouped in the same way.
    for (const char* unit : {"_ohms,", "_w,"})
        for (const engine::NetworkElement& element : network.elements) out += element.name + unit;
    out += "source_w,source_v,load_w,load_v,";
    for (const char* port : {"input_", "output_"}) writePortCsvHeader(port, out);
    if (report.realised) {
        out += "realised_series,";
        for (const char* unit : {"_ohms,", "_parts,"})
            for (const engine::NetworkElement& element : network.elements) out += "realised_" + element.name + unit;
        out += "realised_attenuation_db,";
        for (const char* port : {"realised_input_", "realised_output_"}) writePortCsvHeader(port, out);
    }
    if (report.tolerance) writeToleranceCsvHeader(out);
    if (report.request.sweep) writeSweepCsvHeader(out);
    out.back() = '\n';
}

// Builds the cells that do not depend on frequency and leaves the trailing comma in place, so that
// the caller can either end the row or append the cells of a response.
std::string designValues(const NetworkReport& report) {
    std::string out;
    const NetworkRequest& request = report.request;
    const engine::Network& network = report.network;
    out += networkPadName(request.type);
    out += ',';
    writeCsvValue(request.sourceOhms, out);
    writeCsvValue(request.loadOhms, out);
    if (request.type == engine::NetworkPadType::splitter) {
        writeCsvValue(request.ways, out);
        writeCsvValue(report.design.attenuationDb, out);
        writeCsvValue(report.figures.betweenOutputsDb, out);
    } else {
        writeCsvValue(report.design.attenuationDb, out);
        writeCsvValue(report.minimumLossDb, out);
    }
    // Elements may share a designed value, so the resistance is looked up through the element's
    // value index, while the dissipations below are already one for each element.
    for (const engine::NetworkElement& element : network.elements)
        writeCsvValue(report.design.values[element.value], out);
    for (double watts : report.figures.watts) writeCsvValue(watts, out);
    for (double number :
         {request.sourceWatts, report.figures.sourceVolts, report.figures.loadWatts, report.figures.loadVolts})
        writeCsvValue(number, out);
    writePortCsvValues(report.figures.input, out);
    writePortCsvValues(report.figures.output, out);
    if (report.realised) {
        const NetworkRealisation& realised = *report.realised;
        out += engine::seriesName(realised.series);
        out += ',';
        for (const engine::NetworkElement& element : network.elements)
            writeCsvValue(realised.values[element.value], out);
        for (const engine::NetworkElement& element : network.elements) {
            const RealisedResistor& part = realised.parts[element.value];
            appendNumber(static_cast<double>(part.first), out);
            if (part.connection != Connection::single) {
                out += part.connection == Connection::parallel ? "||" : "+";
                appendNumber(static_cast<double>(part.second), out);
            }
            // The comma follows the whole combination, so 100||220 stays in a single cell.
            out += ',';
        }
        writeCsvValue(realised.figures.attenuationDb, out);
        writePortCsvValues(realised.figures.input, out);
        writePortCsvValues(realised.figures.output, out);
    }
    if (report.tolerance) writeToleranceCsvValues(*report.tolerance, out);
    return out;
}

}  // namespace

void writeNetworkCsv(const NetworkReport& report, std::string& out) {
    header(report, out);
    // Built once, since the rows of a sweep differ only in the cells of their response.
    const std::string design = designValues(report);
    if (!report.request.sweep) {
        out += design;
        out.back() = '\n';
        return;
    }
    // A sweep without responses leaves only the header row.
    for (const engine::NetworkResponse& response : report.sweep) {
        out += design;
        writeSweepCsvValues(response, out);
        out.back() = '\n';
    }
}

}  // namespace calc
