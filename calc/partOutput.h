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

// The headings of a table's part columns, and one row's cells.
std::string partTableHeading(const PartRequest& request);
std::string partTableCells(const PartReport& report);

void addPartTrees(const PartReport& report, TreeValue& tree);

// One line for each part of the pad's resistor of that name: the part's name where the resistor
// has more than one, its dissipation and voltage, and its package's check.
std::vector<std::string> partLabelLines(const PartReport& report, const std::string& resistor);

void writePartComments(const PartReport& report, std::string& out);

}  // namespace calc
