// The CSV columns that pad and network reports share.
#include "calc/csvColumns.h"

#include "calc/padOutput.h"

namespace calc {

// Writes runs of CSV cells that a report joins into its header and rows. Every name and number is
// followed by a comma, the last one too, so runs can be appended one after another and the caller
// deals with the end of the line.
void writeCsvValue(double number, std::string& out) {
    appendNumber(number, out);
    out += ',';
}

void writePortCsvHeader(const std::string& prefix, std::string& out) {
    for (const char* name : {"impedance_ohms", "rho", "vswr", "return_loss_db", "angle_deg"}) {
        out += prefix;
        out += name;
        out += ',';
    }
}

void writePortCsvValues(const PortFigures& port, std::string& out) {
    // Same order as the names in writePortCsvHeader. The cast gives the braced list a single
    // element type.
    for (double number : {port.impedanceOhms, port.match.rho, port.match.vswr, port.match.returnLossDb,
                          static_cast<double>(port.angleDeg)})
        writeCsvValue(number, out);
}

void writeToleranceCsvHeader(std::string& out) {
    out +=
        "tolerance_percent,tolerance_attenuation_db_min,tolerance_attenuation_db_max,"
        "tolerance_input_return_loss_db_min,tolerance_output_return_loss_db_min,tolerance_input_vswr_max,"
        "tolerance_output_vswr_max,";
}

void writeToleranceCsvValues(const ToleranceRange& range, std::string& out) {
    // Seven figures in the order of the seven names above; a change to one list needs the same
    // change in the other.
    for (double figure : {range.percent, range.attenuationDbMin, range.attenuationDbMax, range.inputReturnLossDbMin,
                          range.outputReturnLossDbMin, range.inputVswrMax, range.outputVswrMax})
        writeCsvValue(figure, out);
}

}  // namespace calc
