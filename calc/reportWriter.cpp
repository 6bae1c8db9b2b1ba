// A whole report in the output format asked for.
#include "calc/reportWriter.h"

#include "calc/padOutput.h"

namespace calc {

bool writeReport(const Report& report, OutputFormat format, std::string& out) {
    switch (format) {
    case OutputFormat::text: writeReportText(report, out); break;
    case OutputFormat::json:
        writeReportJson(report, out);
        out += '\n';
        break;
    case OutputFormat::csv:
        writeReportCsvHeader(report, out);
        writeReportCsvRows(report, out);
        break;
    case OutputFormat::spice:
        writeSpiceTitle(report, out);
        writeSpiceCircuit(report, "", out);
        writeSpiceEnd(report, out);
        break;
    case OutputFormat::touchstone: return writeReportTouchstone(report, out);
    case OutputFormat::svg: writeReportSvg(report, out); break;
    }
    return true;
}

}  // namespace calc
