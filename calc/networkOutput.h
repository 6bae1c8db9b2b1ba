// The reports of the bridged Tee, H-pad, L-pad and splitter: text, JSON, CSV and a SPICE deck.
#pragma once
#include <string>

#include "calc/networkReport.h"

namespace calc {

// "bridged-tee", "h-pad", "l-pad", "splitter".
const char* networkPadName(engine::NetworkPadType type);

void writeNetworkText(const NetworkReport& report, std::string& out);
void writeNetworkJson(const NetworkReport& report, std::string& out);
// The header row, then one row (one per frequency of a sweep).
void writeNetworkCsv(const NetworkReport& report, std::string& out);
// A whole deck: the source's EMF behind its impedance, the pad as built (with its strays for a
// sweep), a load at every output, the operating point and the AC analysis of a sweep.
void writeNetworkSpice(const NetworkReport& report, std::string& out);

}  // namespace calc
