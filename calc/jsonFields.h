// The pieces every JSON report is written from: keys, numbers and objects, each member followed
// by a comma that the closing bracket takes back.
#pragma once
#include <string>

#include "calc/builtPad.h"
#include "calc/realisation.h"
#include "calc/tolerance.h"

namespace calc {

void key(const char* name, std::string& out);
void field(const char* name, double value, std::string& out);
// Ends an object or array whose last member left a comma.
void close(char bracket, std::string& out);
// A port's impedance and match figures.
void portObject(const char* name, const PortFigures& port, std::string& out);

const char* connectionName(Connection connection);
// One realised resistor: the series values it is built from and how they are connected.
void partObject(const char* name, const RealisedResistor& part, std::string& out);
void toleranceObject(const ToleranceRange& range, std::string& out);

}  // namespace calc
