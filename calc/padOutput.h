// The reports of every pad type written out: aligned text, JSON, CSV, a SPICE netlist, Touchstone
// S-parameters and an SVG schematic, one design at a time so that a table streams.
#pragma once
#include <optional>
#include <string>

#include "calc/report.h"

namespace calc {

// The name the command line and the outputs use: "pi", "tee", "balanced".
const char* padName(engine::PadType type);
// "pi" … "bridged-tee", "h-pad", "l-pad", "splitter".
const char* networkPadName(engine::NetworkPadType type);

// Text: one block per design.
void writeReportText(const Report& report, std::string& out);
// Text of a table: the heading, then one aligned row per design, with what it gives of the parts
// where they are asked for; the package's column padded to `verdictWidth` (partTableVerdictWidth)
// where the parts' column follows it, else 0.
void writeTableTextHeading(const PadRequest& request, const PartRequest& parts, size_t verdictWidth, std::string& out);
void writeTableTextRow(const Report& report, const std::optional<PartTableCells>& parts, size_t verdictWidth,
                       std::string& out);

// JSON: one object per design.
void writeReportJson(const Report& report, std::string& out);

// CSV: the header row of designs like `report` (the JSON key paths joined by underscores), and
// the design's rows (one per frequency of a sweep).
void writeReportCsvHeader(const Report& report, std::string& out);
void writeReportCsvRows(const Report& report, std::string& out);

// SPICE: the title and the end of a deck, and each design's circuit between them: the source's
// EMF behind its impedance, the pad (the realised parts when there are any, with their strays for
// a sweep) and a load at every output. `suffix` tells the circuits of a table apart ("" for one).
void writeSpiceTitle(const Report& report, std::string& out);
void writeSpiceCircuit(const Report& report, const std::string& suffix, std::string& out);
void writeSpiceEnd(const Report& report, std::string& out);

// Touchstone: the S-parameters over the sweep; false on an arithmetic fault.
bool writeReportTouchstone(const Report& report, std::string& out);

// SVG: the schematic of the pad with its values (and parts), and with a sweep a plot of its
// attenuation and return losses against frequency.
void writeReportSvg(const Report& report, std::string& out);

// A number as JSON, CSV and SPICE take it: plain, 12 significant digits.
void appendNumber(double value, std::string& out);

}  // namespace calc
