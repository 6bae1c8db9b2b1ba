// The response with strays as a block of text.
#pragma once
#include <string>
#include <vector>

#include "engine/network.h"

namespace calc {

// "With … in series and … across each resistor", then one line per frequency.
void writeSweepText(const std::vector<engine::NetworkResponse>& sweep, const engine::Strays& strays, std::string& out);

}  // namespace calc
