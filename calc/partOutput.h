// The parts of a pad as the outputs give them: a block of text, cells of a table's row, the
// "stress" list and "package_check" object of the JSON and CSV tree, the lines beside each
// resistor in the SVG, and comment lines of the Touchstone file.
#pragma once
#include <string>
#include <vector>

#include "calc/partFigures.h"
#include "calc/reportTree.h"

namespace calc {

void writePartsText(const PartReport& report, std::string& out);

// The headings of a table's part columns, what a row gives of the parts, and those cells appended
// to `out`. The package's column is padded to `verdictWidth` where another column follows it (0
// where it is the last).
std::string partTableHeading(const PartRequest& request, size_t verdictWidth);
PartTableCells partTableCells(const PartReport& report);
void appendPartTableCells(const PartTableCells& cells, size_t verdictWidth, std::string& out);
// The width of the package's column: its heading, and the longest of its cells.
size_t partTableVerdictWidth(const PartRequest& request, const std::vector<engine::ResistorPackage>& packages);

void addPartTrees(const PartReport& report, TreeValue& tree);

// One line for each part of the pad's resistor of that name: the part's name where the resistor
// has more than one, its dissipation and voltage, and its package's check.
std::vector<std::string> partLabelLines(const PartReport& report, const std::string& resistor);

void writePartComments(const PartReport& report, std::string& out);

}  // namespace calc
