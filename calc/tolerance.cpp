// Tolerance analysis over the corners of the resistors' ranges.
#include "calc/tolerance.h"

#include <algorithm>

#include "calc/builtPad.h"

namespace calc {

void ToleranceRange::include(bool firstCorner, double attenuationDb, const PortFigures& input,
                             const PortFigures& output) {
    if (firstCorner) {
        attenuationDbMin = attenuationDbMax = attenuationDb;
        inputReturnLossDbMin = input.match.returnLossDb;
        outputReturnLossDbMin = output.match.returnLossDb;
        inputVswrMax = input.match.vswr;
        outputVswrMax = output.match.vswr;
        return;
    }
    attenuationDbMin = std::min(attenuationDbMin, attenuationDb);
    attenuationDbMax = std::max(attenuationDbMax, attenuationDb);
    inputReturnLossDbMin = std::min(inputReturnLossDbMin, input.match.returnLossDb);
    outputReturnLossDbMin = std::min(outputReturnLossDbMin, output.match.returnLossDb);
    inputVswrMax = std::max(inputVswrMax, input.match.vswr);
    outputVswrMax = std::max(outputVswrMax, output.match.vswr);
}

ToleranceRange analyseTolerance(const engine::PadCircuit& circuit, double percent) {
    ToleranceRange range;
    range.percent = percent;
    const bool balanced = circuit.type == engine::PadType::balanced;
    const int corners = balanced ? 16 : 8;
    const double low = 1 - percent / 100, high = 1 + percent / 100;
    for (int corner = 0; corner < corners; ++corner) {
        auto factor = [&](int bit) { return (corner >> bit & 1) != 0 ? high : low; };
        engine::PadCircuit varied = circuit;
        varied.resistors.r1 = circuit.resistors.r1 * factor(0);
        varied.resistors.r3 = circuit.resistors.r3 * factor(2);
        // The analysis takes the balanced pad's two series halves as equal: their mean gives the
        // same loop, so the same port and load figures.
        varied.resistors.r2 =
            balanced ? circuit.resistors.r2 * (factor(1) + factor(3)) / 2 : circuit.resistors.r2 * factor(1);
        const BuiltPad built = buildPad(varied);
        if (range.fault == engine::Fault::none) range.fault = built.fault;
        range.include(corner == 0, built.analysis.attenuationDb, built.input, built.output);
    }
    return range;
}

}  // namespace calc
