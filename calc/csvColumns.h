// The CSV columns that pad and network reports share: numbers, a port's match figures and the
// tolerance range, each followed by a comma.
#pragma once
#include <string>

#include "calc/builtPad.h"
#include "calc/tolerance.h"

namespace calc {

void writeCsvValue(double number, std::string& out);

// impedance_ohms, rho, vswr, return_loss_db, angle_deg, each after `prefix`.
void writePortCsvHeader(const std::string& prefix, std::string& out);
void writePortCsvValues(const PortFigures& port, std::string& out);

void writeToleranceCsvHeader(std::string& out);
void writeToleranceCsvValues(const ToleranceRange& range, std::string& out);

}  // namespace calc
