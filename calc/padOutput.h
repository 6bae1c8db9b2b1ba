// The pad reports written out: aligned text, JSON, CSV and a SPICE netlist, one design at a
// time so that a table streams.
#pragma once
#include <string>

#include "calc/padReport.h"

namespace calc {

// The name the command line and the outputs use: "pi", "tee", "balanced".
const char* padName(engine::PadType type);

// Text: one block per design.
void writePadText(const PadReport& report, std::string& out);
// Text of a table: the heading, then one aligned row per design.
void writeTableTextHeading(const PadRequest& request, std::string& out);
void writeTableTextRow(const PadReport& report, std::string& out);

// JSON: one object per design.
void writePadJson(const PadReport& report, std::string& out);

// CSV: a header row for designs like `request`, then one row per design.
void writeCsvHeader(const PadRequest& request, std::string& out);
void writeCsvRow(const PadReport& report, std::string& out);

// SPICE: the title and the end of a deck, and each design's circuit between them: the source's
// EMF behind its impedance, the pad (the realised parts when there are any) and the load.
// `suffix` tells the circuits of a table apart ("" for a single design).
void writeSpiceTitle(const PadRequest& request, std::string& out);
void writeSpiceCircuit(const PadReport& report, const std::string& suffix, std::string& out);
void writeSpiceEnd(const PadRequest& request, std::string& out);

// A number as JSON, CSV and SPICE take it: plain, 12 significant digits.
void appendNumber(double value, std::string& out);

}  // namespace calc
