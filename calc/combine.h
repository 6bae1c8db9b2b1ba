// The combine command: the best network of 1 to 4 standard parts for a target resistance, for
// each number of parts asked for, as text, JSON or CSV.
#pragma once
#include <string>

#include "calc/calcArguments.h"

namespace calc {

// False, writing nothing, where the stock holds no network of any number of parts asked for; a
// number of parts it holds none of is left out.
bool writeCombine(const CalcRequest& request, std::string& out);

}  // namespace calc
