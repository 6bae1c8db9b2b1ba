// A pad as it is built, part by part: every part of every resistor (a single value, a pair, a
// network of up to four) an element of its own, named as the netlist names it, so that the
// stress on each part, its package and its strays are figures of that one circuit.
#pragma once
#include <string>
#include <vector>

#include "calc/partFigures.h"
#include "calc/report.h"

namespace calc {

PartCircuit partCircuit(const Report& report);

}  // namespace calc
