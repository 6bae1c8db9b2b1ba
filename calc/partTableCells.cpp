// A table's text cells of the parts from the report's own dissipations, each part checked in its
// package as the report of the parts would check it.
#include "calc/partTableCells.h"

#include <algorithm>

#include "calc/packageTable.h"
#include "calc/partStress.h"

namespace calc {

PartTableChecks partTableChecks(const PartRequest& request, const std::vector<engine::ResistorPackage>& packages) {
    PartTableChecks checks{request, packages};
    if (request.package == PackageMode::named)
        if (const std::optional<size_t> found = findPackage(packages, request.packageName))
            checks.named = &packages[*found];
    return checks;
}

namespace {

// How one part fares: whether it passes, and the place in the table of the package it is in
// where that is the one its row of the stock names or the one auto picks.
struct PartVerdict {
    bool passes = false;
    std::optional<size_t> place;
};

PartVerdict verdictOf(const PartTableChecks& checks, const engine::ResistorPackage* stocked,
                      const engine::PartLoad& load) {
    const PartRequest& request = checks.request;
    if (stocked != nullptr)
        return {engine::checkPackage(*stocked, load, request.ambientC).passes(),
                static_cast<size_t>(stocked - checks.packages.data())};
    if (checks.named != nullptr) return {engine::checkPackage(*checks.named, load, request.ambientC).passes(), {}};
    if (request.package == PackageMode::automatic && !checks.packages.empty()) {
        const engine::PackageChoice choice =
            engine::choosePackage(checks.packages, load, request.ambientC, request.margin);
        return {choice.package.has_value(), choice.package};
    }
    return {};  // no package to be checked in fails
}

// The package each part's row of the stock names, where the pad is built from a stock and the
// parts are checked in packages; none where that is not so. False where a part's figures are not
// the report's.
bool stockedOf(const Report& report, const PartTableChecks& checks,
               std::vector<const engine::ResistorPackage*>& stocked) {
    if (checks.request.package == PackageMode::none || !report.realised || !report.realised->stock) return true;
    const size_t count = report.network.elements.size();
    const ReportedLoads reported(report);
    std::vector<double> ohms(count);
    std::vector<engine::PartLoad> loads(count);
    for (size_t k = 0; k < count; ++k)
        if (!reported.of(k, ohms[k], loads[k])) return false;
    stocked = stockedPackages(*report.realised->stock, ohms, loads, checks.packages, checks.request.ambientC);
    return true;
}

}  // namespace

bool reportedPartTableCells(const Report& report, const PartTableChecks& checks, PartTableCells& cells) {
    if (report.tolerance || (report.sweep && report.sweep->packageStrays)) return false;
    std::vector<const engine::ResistorPackage*> stocked;
    if (!stockedOf(report, checks, stocked)) return false;
    cells = PartTableCells{};
    cells.mode = checks.request.package;
    std::optional<size_t> latest;
    const ReportedLoads reported(report);
    for (size_t k = 0; k < report.network.elements.size(); ++k) {
        double ohms = 0;
        engine::PartLoad load;
        if (!reported.of(k, ohms, load)) return false;
        cells.mostWatts = std::max(cells.mostWatts, load.watts);
        if (cells.mode == PackageMode::none) continue;
        const PartVerdict verdict = verdictOf(checks, stocked.empty() ? nullptr : stocked[k], load);
        if (!verdict.passes) ++cells.failing;
        if (verdict.place && (!latest || *verdict.place >= *latest)) latest = verdict.place;
    }
    if (cells.mode == PackageMode::automatic && cells.failing == 0 && latest)
        cells.largest = &checks.packages[*latest].name;
    return true;
}

}  // namespace calc
