// A pad built from given resistors between its source and load: the analysis and the match
// figures at both ports, as the pad screen derives them.
#pragma once
#include "engine/match.h"
#include "engine/padAnalysis.h"

namespace calc {

struct PortFigures {
    double impedanceOhms = 0;    // the pad's port with the other end terminated
    engine::MatchFigures match;  // against the impedance the port faces
    int angleDeg = 0;
};

struct BuiltPad {
    engine::PadAnalysis analysis;
    PortFigures input, output;
    engine::Fault fault = engine::Fault::none;  // the first of the analysis and the match figures
};

BuiltPad buildPad(const engine::PadCircuit& circuit);

// The worse of the two return losses.
inline double worseReturnLossDb(const BuiltPad& pad) {
    return pad.input.match.returnLossDb < pad.output.match.returnLossDb ? pad.input.match.returnLossDb
                                                                        : pad.output.match.returnLossDb;
}

}  // namespace calc
