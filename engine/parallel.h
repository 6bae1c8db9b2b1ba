// Resistors in parallel: the value of up to eight, and the second resistor of a pair for a target.
#pragma once
#include <span>

#include "engine/fault.h"

namespace engine {

struct ResistanceResult {
    double ohms = 0;
    Fault fault = Fault::none;
};

// An open resistor (not given: 10^18) adds its tiny conductance like any other.
ResistanceResult parallelResistance(std::span<const double> resistors);

// RB that in parallel with RA gives the target RX (RA above RX).
ResistanceResult secondResistor(double target, double ra);

// RA and RB in parallel.
ResistanceResult pairResistance(double ra, double rb);

}  // namespace engine
