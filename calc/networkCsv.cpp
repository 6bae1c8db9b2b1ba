// The bridged Tee, H-pad, L-pad and splitter as CSV: the JSON keys joined by underscores.
#include "calc/networkOutput.h"
#include "calc/padOutput.h"
#include "calc/sweepOutput.h"

namespace calc {

namespace {

constexpr const char* portColumns[] = {"impedance_ohms", "rho", "vswr", "return_loss_db", "angle_deg"};

void value(double number, std::string& out) {
    appendNumber(number, out);
    out += ',';
}

void portValues(const PortFigures& port, std::string& out) {
    for (double number : {port.impedanceOhms, port.match.rho, port.match.vswr, port.match.returnLossDb,
                          static_cast<double>(port.angleDeg)})
        value(number, out);
}

void header(const NetworkReport& report, std::string& out) {
    const engine::Network& network = report.network;
    const bool splitter = report.request.type == engine::NetworkPadType::splitter;
    out += splitter ? "pad,source_ohms,load_ohms,ways,loss_db,loss_between_outputs_db,"
                    : "pad,source_ohms,load_ohms,attenuation_db,minimum_loss_db,";
    for (const char* unit : {"_ohms,", "_w,"})
        for (const engine::NetworkElement& element : network.elements) out += element.name + unit;
    out += "source_w,source_v,load_w,load_v,";
    for (const char* port : {"input_", "output_"})
        for (const char* name : portColumns) out += std::string(port) + name + ',';
    if (report.realised) {
        out += "realised_series,";
        for (const char* unit : {"_ohms,", "_parts,"})
            for (const engine::NetworkElement& element : network.elements) out += "realised_" + element.name + unit;
        out += "realised_attenuation_db,";
        for (const char* port : {"realised_input_", "realised_output_"})
            for (const char* name : portColumns) out += std::string(port) + name + ',';
    }
    if (report.tolerance)
        out +=
            "tolerance_percent,tolerance_attenuation_db_min,tolerance_attenuation_db_max,"
            "tolerance_input_return_loss_db_min,tolerance_output_return_loss_db_min,tolerance_input_vswr_max,"
            "tolerance_output_vswr_max,";
    if (report.request.sweep) writeSweepCsvHeader(out);
    out.back() = '\n';
}

std::string designValues(const NetworkReport& report) {
    std::string out;
    const NetworkRequest& request = report.request;
    const engine::Network& network = report.network;
    out += networkPadName(request.type);
    out += ',';
    value(request.sourceOhms, out);
    value(request.loadOhms, out);
    if (request.type == engine::NetworkPadType::splitter) {
        value(request.ways, out);
        value(report.design.attenuationDb, out);
        value(report.figures.betweenOutputsDb, out);
    } else {
        value(report.design.attenuationDb, out);
        value(report.minimumLossDb, out);
    }
    for (const engine::NetworkElement& element : network.elements) value(report.design.values[element.value], out);
    for (double watts : report.figures.watts) value(watts, out);
    for (double number :
         {request.sourceWatts, report.figures.sourceVolts, report.figures.loadWatts, report.figures.loadVolts})
        value(number, out);
    portValues(report.figures.input, out);
    portValues(report.figures.output, out);
    if (report.realised) {
        const NetworkRealisation& realised = *report.realised;
        out += engine::seriesName(realised.series);
        out += ',';
        for (const engine::NetworkElement& element : network.elements) value(realised.values[element.value], out);
        for (const engine::NetworkElement& element : network.elements) {
            const RealisedResistor& part = realised.parts[element.value];
            appendNumber(static_cast<double>(part.first), out);
            if (part.connection != Connection::single) {
                out += part.connection == Connection::parallel ? "||" : "+";
                appendNumber(static_cast<double>(part.second), out);
            }
            out += ',';
        }
        value(realised.figures.attenuationDb, out);
        portValues(realised.figures.input, out);
        portValues(realised.figures.output, out);
    }
    if (report.tolerance) {
        const ToleranceRange& range = *report.tolerance;
        for (double figure : {range.percent, range.attenuationDbMin, range.attenuationDbMax, range.inputReturnLossDbMin,
                              range.outputReturnLossDbMin, range.inputVswrMax, range.outputVswrMax})
            value(figure, out);
    }
    return out;
}

}  // namespace

void writeNetworkCsv(const NetworkReport& report, std::string& out) {
    header(report, out);
    const std::string design = designValues(report);
    if (!report.request.sweep) {
        out += design;
        out.back() = '\n';
        return;
    }
    for (const engine::NetworkResponse& response : report.sweep) {
        out += design;
        writeSweepCsvValues(response, out);
        out.back() = '\n';
    }
}

}  // namespace calc
