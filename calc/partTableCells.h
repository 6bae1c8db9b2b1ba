// A table's text cells of the parts straight from the report's own figures, for a pad whose every
// resistor is one part: each part's dissipation and voltage, and its package's check or choice,
// without the report of the parts and its names.
#pragma once
#include <vector>

#include "calc/partFigures.h"
#include "calc/report.h"

namespace calc {

// What the cells need of the command line, worked out once for the whole table.
struct PartTableChecks {
    const PartRequest& request;
    const std::vector<engine::ResistorPackage>& packages;
    const engine::ResistorPackage* named = nullptr;  // --package=NAME, in `packages`
};
PartTableChecks partTableChecks(const PartRequest& request, const std::vector<engine::ResistorPackage>& packages);

// The cells the report of the parts would give; false, and `cells` unspecified, where that report
// must be made: a resistor of several parts, a tolerance's corners, a figure that is not a number,
// or a sweep with the packages' strays.
bool reportedPartTableCells(const Report& report, const PartTableChecks& checks, PartTableCells& cells);

}  // namespace calc
