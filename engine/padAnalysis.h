// Analysis of a pad from its resistors between an actual source and load: port impedances,
// voltages, powers, dissipations and the attenuation.
#pragma once
#include "engine/fault.h"
#include "engine/padTypes.h"

namespace engine {

struct PadCircuit {
    PadType type = PadType::pi;
    double sourceOhms = 50, loadOhms = 50;
    PadResistors resistors;
    double sourceWatts = 1;  // available power of the source: an EMF of 2 x sqrt(W x Zs) behind Zs
};

struct PadAnalysis {
    double inputOhms = 0;   // the pad's input with the load at its output
    double outputOhms = 0;  // the pad's output with the source at its input
    double sourceVolts = 0;
    double loadWatts = 0, loadVolts = 0;
    // Dissipation of each resistor; for the balanced pad r2Watts is that of each series half.
    double r1Watts = 0, r2Watts = 0, r3Watts = 0;
    // Available source power over load power, so it includes the loss of an input mismatch.
    double attenuationDb = 0;
    Fault fault = Fault::none;
};

PadAnalysis analysePad(const PadCircuit& circuit);

// The attenuation of a level design: available source power over load power, in dB.
double attenuationFromLevels(double sourceWatts, double loadWatts, Fault* fault = nullptr);

}  // namespace engine
