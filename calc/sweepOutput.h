// The response with strays written out: a text block, a JSON array, CSV columns.
#pragma once
#include <string>
#include <vector>

#include "engine/network.h"

namespace calc {

// "With strays of … per resistor", then one line per frequency.
void writeSweepText(const std::vector<engine::NetworkResponse>& sweep, const engine::Strays& strays, std::string& out);

// "sweep":[{…},…], followed by a comma as the other members are.
void writeSweepJson(const std::vector<engine::NetworkResponse>& sweep, std::string& out);

// The columns of one frequency, each followed by a comma.
void writeSweepCsvHeader(std::string& out);
void writeSweepCsvValues(const engine::NetworkResponse& response, std::string& out);

}  // namespace calc
