// The combine command: the best network of 1 to 4 standard parts for a target resistance, for
// each number of parts asked for, as text, JSON or CSV.
#pragma once
#include <string>

#include "calc/calcArguments.h"

namespace calc {

void writeCombine(const CalcRequest& request, std::string& out);

}  // namespace calc
