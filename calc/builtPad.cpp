// Analysis and port match of a pad from its resistors.
#include "calc/builtPad.h"

#include <initializer_list>

namespace calc {

// Analyses the circuit, then matches the port impedances it found against the source and the load.
// The fault kept is the first in the order analysis, output match, input match, so an analysis
// fault takes precedence over those of the matches.
BuiltPad buildPad(const engine::PadCircuit& circuit) {
    BuiltPad pad;
    pad.analysis = engine::analysePad(circuit);
    pad.input = {pad.analysis.inputOhms, engine::computeMatch(pad.analysis.inputOhms, circuit.sourceOhms),
                 engine::reflectionAngle(pad.analysis.inputOhms, circuit.sourceOhms)};
    pad.output = {pad.analysis.outputOhms, engine::computeMatch(pad.analysis.outputOhms, circuit.loadOhms),
                  engine::reflectionAngle(pad.analysis.outputOhms, circuit.loadOhms)};
    for (engine::Fault fault : {pad.analysis.fault, pad.output.match.fault, pad.input.match.fault})
        if (pad.fault == engine::Fault::none) pad.fault = fault;
    return pad;
}

}  // namespace calc
