// The response with strays as a block of text.
#pragma once
#include <string>
#include <vector>

#include "engine/network.h"
#include "engine/resistorPackages.h"

namespace calc {

// "With … in series and … across each resistor", then one line per frequency.
void writeSweepText(const std::vector<engine::NetworkResponse>& sweep, const engine::Strays& strays, std::string& out);
// "With the strays of each part's package", a line for each package, then one per frequency.
void writeSweepText(const std::vector<engine::NetworkResponse>& sweep,
                    const std::vector<engine::ResistorPackage>& packages, std::string& out);

}  // namespace calc
