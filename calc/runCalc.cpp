// The calc commands: parse, compute, write; a table streams its rows as it goes.
#include "calc/runCalc.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "calc/calcArguments.h"
#include "calc/candidateCache.h"
#include "calc/combine.h"
#include "calc/loadMismatch.h"
#include "calc/netlist.h"
#include "calc/packageStrays.h"
#include "calc/packageTable.h"
#include "calc/padOutput.h"
#include "calc/partOutput.h"
#include "calc/partStress.h"
#include "calc/partTableCells.h"
#include "calc/reportWriter.h"
#include "calc/resistorTools.h"
#include "calc/stock.h"

namespace calc {

namespace {

constexpr int usageStatus = 64, dataStatus = 65, noInputStatus = 66, faultStatus = 70, outputStatus = 74;
constexpr size_t flushSize = 1 << 16;

// Errors are one line: control characters of an argument are shown as '?'.
int errorLine(const std::string& message, int status, std::FILE* err) {
    std::string line = "mirdanox " + message;
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    std::fprintf(err, "%s\n", line.c_str());
    return status;
}

int usageError(const std::string& message, std::FILE* err) {
    return errorLine(message, usageStatus, err);
}

// The packages the parts are checked in: the table built in or the one given, with the package
// named in it. 0, or the status of the run when they cannot be had (said on `err`).
int packagesFor(const PartRequest& parts, std::vector<engine::ResistorPackage>& packages, std::FILE* err) {
    if (parts.package == PackageMode::none) return 0;
    PackageTable table = parts.tableFile ? readPackageTable(*parts.tableFile) : shippedPackageTable();
    switch (table.fault) {
    case TableFault::unreadable: return errorLine("calc: --package-table: " + table.error, noInputStatus, err);
    case TableFault::malformed: return errorLine("calc: " + table.error, dataStatus, err);
    case TableFault::none: break;
    }
    if (parts.package == PackageMode::named && !findPackage(table.packages, parts.packageName))
        return usageError("calc: --package: accepts auto or a package of the table: " + packageNames(table.packages),
                          err);
    packages = std::move(table.packages);
    return 0;
}

// The parts on hand that --stock names, given to the command that builds from them; their
// packages must be of the table when the parts are checked in packages. 0, or the status of the
// run when they cannot be had (said on `err`).
int stockFor(CalcRequest& request, const std::vector<engine::ResistorPackage>& packages, std::FILE* err) {
    if (!request.parts.stockFile) return 0;
    const StockFile file = readStock(*request.parts.stockFile);
    switch (file.fault) {
    case TableFault::unreadable: return errorLine("calc: --stock: " + file.error, noInputStatus, err);
    case TableFault::malformed: return errorLine("calc: " + file.error, dataStatus, err);
    case TableFault::none: break;
    }
    if (request.parts.package != PackageMode::none)
        for (const StockRow& row : file.stock->rows)
            if (!row.package.empty() && !findPackage(packages, row.package))
                return errorLine("calc: " + file.stock->file + ":" + std::to_string(row.line) + ": package: " +
                                     row.package + " is not in the table of packages: " + packageNames(packages),
                                 dataStatus, err);
    request.pad.stock = request.network.stock = file.stock;
    CombineRequest& combine = request.combine;
    combine.stock = file.stock;
    for (double ohms : file.stock->values)
        if (ohms >= combine.fromOhms * (1 - 1e-9) && ohms <= combine.toOhms * (1 + 1e-9))
            combine.values.push_back(ohms);
    if (request.command == CalcCommand::combine && combine.values.empty())
        return usageError("calc combine: no value of the stock is left from --from to --to to take parts from", err);
    return 0;
}

int stockTooSmall(const CalcRequest& request, std::FILE* err) {
    return errorLine("calc: --stock: " + request.pad.stock->file +
                         " has too few parts to build the pad, even of one part a resistor",
                     dataStatus, err);
}

// The report with the stress on its parts and their packages when they are asked for (or, with
// `always`, in any case); false on an arithmetic fault.
bool withParts(Report& report, const PartRequest& parts, const std::vector<engine::ResistorPackage>& packages,
               bool always = false) {
    if (!parts.wanted() && !always) return true;
    report.stress = partReport(report, parts, packages);
    if (report.stress->fault != engine::Fault::none) return false;
    if (!report.sweep || !report.sweep->packageStrays) return true;
    // The response is then that of every part with its package's strays.
    report.packageStrays = packageStrays(partCircuit(report), *report.stress, packages);
    engine::Fault fault = engine::Fault::none;
    report.responses = sweepResponses(report.packageStrays->circuit.network, report.packageStrays->circuit.values,
                                      *report.sweep, fault);
    return fault == engine::Fault::none;
}

// The report with the input's match against a mismatched load when one is given; false on an
// arithmetic fault.
bool withLoad(Report& report, const std::optional<double>& loadRho) {
    if (!loadRho) return true;
    report.loadMismatch = loadMismatchReport(report, *loadRho);
    return report.loadMismatch->fault == engine::Fault::none;
}

bool writeWithParts(Report report, const CalcRequest& request, const std::vector<engine::ResistorPackage>& packages,
                    std::string& out) {
    // A drawing gives every part's dissipation beside it.
    return withParts(report, request.parts, packages, request.format == OutputFormat::svg) &&
           withLoad(report, request.loadRho) && writeReport(report, request.format, out);
}

int faultError(std::FILE* err) {
    std::fputs("mirdanox calc: the calculation met an arithmetic fault\n", err);
    return faultStatus;
}

class Output {
public:
    Output(std::FILE* target, std::FILE* errors) : file(target), err(errors) {}
    std::string text;
    std::function<void()> beforeWrite;  // what must go before output reaches its file
    void flush() {
        if (!failed && !text.empty() && beforeWrite) beforeWrite();
        if (!failed && !text.empty() && std::fwrite(text.data(), 1, text.size(), file) != text.size()) failed = true;
        text.clear();
    }
    void flushWhenFull() {
        if (text.size() >= flushSize) flush();
    }
    // The status of the run: a write that failed (a full disc, a closed pipe) is said on `err`.
    int finish() {
        flush();
        if (std::fflush(file) != 0) failed = true;
        if (!failed) return 0;
        std::fprintf(err, "mirdanox calc: the output could not be written: %s\n", std::strerror(errno));
        return outputStatus;
    }

private:
    std::FILE* file;
    std::FILE* err;
    bool failed = false;
};

bool isTerminal(std::FILE* file) {
    return fileno(file) >= 0 && isatty(fileno(file)) == 1;
}

// The report with its parts as a table's row in `format` gives them, where they are asked for: a
// text row's cells straight from the report's figures where they can be had so, else from the
// report of the parts; false on an arithmetic fault.
bool withRowParts(Report& report, OutputFormat format, const PartTableChecks& checks,
                  std::optional<PartTableCells>& cells) {
    cells.reset();
    if (!checks.request.wanted()) return true;
    if (format == OutputFormat::text && reportedPartTableCells(report, checks, cells.emplace())) return true;
    cells.reset();
    if (!withParts(report, checks.request, checks.packages)) return false;
    if (format == OutputFormat::text) cells = partTableCells(*report.stress);
    return true;
}

// Row `row` (from 0) of a table in `format`, after what the rows before it wrote; a text row with
// the cells of its parts.
void writeTableRow(const Report& report, const std::optional<PartTableCells>& cells, OutputFormat format, long row,
                   size_t verdictWidth, std::string& text) {
    switch (format) {
    case OutputFormat::text: writeTableTextRow(report, cells, verdictWidth, text); break;
    case OutputFormat::json:
        if (row > 0) text += ',';
        text += "\n";
        writeReportJson(report, text);
        break;
    case OutputFormat::csv:
        if (row == 0) writeReportCsvHeader(report, text);
        writeReportCsvRows(report, text);
        break;
    case OutputFormat::spice:
        if (row == 0) writeSpiceTitle(report, text);
        writeSpiceCircuit(report, "_" + std::to_string(row + 1), text);
        break;
    case OutputFormat::touchstone:
    case OutputFormat::svg: break;
    }
}

int runTable(const CalcRequest& request, const std::vector<engine::ResistorPackage>& packages, std::FILE* out,
             std::FILE* err, const ProgressSettings& settings) {
    if (request.format == OutputFormat::touchstone || request.format == OutputFormat::svg)
        return usageError("calc table: --format: accepts text, json, csv or spice", err);
    Output output(out, err);
    TableProgress progress(err, request.table.rows, settings);
    // Rows bound for the terminal the progress is on go out as they come, the progress line
    // taken away before them and drawn again after.
    const bool sameTerminal = isTerminal(out);
    if (sameTerminal) output.beforeWrite = [&progress] { progress.clear(); };
    std::string& text = output.text;
    // The package's column lines up the parts' column after it.
    const bool partsColumn = request.pad.series || request.pad.stock;
    const size_t verdictWidth = partsColumn ? partTableVerdictWidth(request.parts, packages) : 0;
    switch (request.format) {
    case OutputFormat::text: writeTableTextHeading(request.pad, request.parts, verdictWidth, text); break;
    case OutputFormat::json: text += '['; break;
    case OutputFormat::csv:
    case OutputFormat::spice:
    case OutputFormat::touchstone:
    case OutputFormat::svg: break;  // with the first design
    }
    PadRequest row = request.pad;
    row.goal = PadGoal::attenuation;
    // A table's text rows give the parts' most power and package, not their drift.
    PartRequest parts = request.parts;
    parts.hot = request.format != OutputFormat::text;
    const PartTableChecks checks = partTableChecks(parts, packages);
    std::optional<PartTableCells> cells;
    CandidateCache cache;
    for (long i = 0; i < request.table.rows; ++i) {
        row.attenuationDb = request.table.fromDb + static_cast<double>(i) * request.table.stepDb;
        const PadReport pad = calculatePad(row, cache);
        if (pad.stockTooSmall) {
            progress.clear();
            output.finish();
            return stockTooSmall(request, err);
        }
        if (pad.fault != engine::Fault::none) {
            progress.clear();
            output.finish();
            return faultError(err);
        }
        Report report = reportOf(pad);
        if (!withRowParts(report, request.format, checks, cells)) {
            output.finish();
            return faultError(err);
        }
        writeTableRow(report, cells, request.format, i, verdictWidth, text);
        if (progress.rowDone(i + 1) && sameTerminal)
            output.flush();
        else
            output.flushWhenFull();
    }
    progress.clear();
    if (request.format == OutputFormat::json) text += "\n]\n";
    if (request.format == OutputFormat::spice) writeSpiceAnalyses(request.pad.sweep, text);
    return output.finish();
}

}  // namespace

int runCalc(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err,
            const ProgressSettings& progress) {
    CalcRequest request;
    std::string error;
    if (!parseCalcArguments(arguments, request, error))
        return usageError(error.starts_with("calc") ? error : "calc: " + error, err);
    std::vector<engine::ResistorPackage> packages;
    if (const int status = packagesFor(request.parts, packages, err); status != 0) return status;
    if (const int status = stockFor(request, packages, err); status != 0) return status;
    Output output(out, err);
    bool sound = true;
    switch (request.command) {
    case CalcCommand::help: output.text = calcHelpText(); break;
    case CalcCommand::version: output.text = "mirdanox " MIRDANOX_VERSION "\n"; break;
    case CalcCommand::pad: {
        const PadReport report = calculatePad(request.pad);
        if (report.stockTooSmall) return stockTooSmall(request, err);
        sound = report.fault == engine::Fault::none;
        sound = sound && writeWithParts(reportOf(report), request, packages, output.text);
        break;
    }
    case CalcCommand::networkPad:
    case CalcCommand::splitter: {
        const NetworkReport report = calculateNetwork(request.network);
        if (report.stockTooSmall) return stockTooSmall(request, err);
        sound = report.fault == engine::Fault::none;
        sound = sound && writeWithParts(reportOf(report), request, packages, output.text);
        break;
    }
    case CalcCommand::table: return runTable(request, packages, out, err, progress);
    case CalcCommand::parallel: sound = writeParallel(request, output.text); break;
    case CalcCommand::secondResistor: sound = writeSecondResistor(request, output.text); break;
    case CalcCommand::nearest: sound = writeNearest(request, output.text); break;
    case CalcCommand::combine:
        if (!writeCombine(request, output.text))
            return errorLine("calc combine: --stock: " + request.combine.stock->file +
                                 " holds too few parts for a network of the parts asked for",
                             dataStatus, err);
        break;
    }
    if (!sound) return faultError(err);
    return output.finish();
}

}  // namespace calc
