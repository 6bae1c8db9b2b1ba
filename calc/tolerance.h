// The worst case of a pad whose resistors each lie anywhere within a tolerance of their values.
#pragma once
#include "calc/builtPad.h"
#include "engine/padAnalysis.h"

namespace calc {

struct ToleranceRange {
    double percent = 0;
    double attenuationDbMin = 0, attenuationDbMax = 0;
    double inputReturnLossDbMin = 0, outputReturnLossDbMin = 0;
    double inputVswrMax = 0, outputVswrMax = 0;
    engine::Fault fault = engine::Fault::none;

    // Takes in the figures of one corner; the first corner sets them all.
    void include(bool firstCorner, double attenuationDb, const PortFigures& input, const PortFigures& output);
};

// Every combination of each resistor at -P % and +P % of its value (for the balanced pad R2 and
// R4 apart, so 16 combinations there and 8 for the others).
ToleranceRange analyseTolerance(const engine::PadCircuit& circuit, double percent);

}  // namespace calc
