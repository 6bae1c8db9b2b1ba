// The parallel-resistor commands: the value of resistors in parallel, the second resistor of a
// pair for a target, and the nearest standard value; each written as text or JSON.
#pragma once
#include <string>

#include "calc/calcArguments.h"

namespace calc {

// False when the engine met an arithmetic fault (the output is then left alone).
bool writeParallel(const CalcRequest& request, std::string& out);
bool writeSecondResistor(const CalcRequest& request, std::string& out);
bool writeNearest(const CalcRequest& request, std::string& out);

}  // namespace calc
