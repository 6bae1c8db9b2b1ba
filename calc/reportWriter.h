// A whole report in the output format asked for.
#pragma once
#include <string>

#include "calc/calcArguments.h"
#include "calc/report.h"

namespace calc {

// False on an arithmetic fault met in writing (the S-parameters).
bool writeReport(const Report& report, OutputFormat format, std::string& out);

}  // namespace calc
