// Tolerance analysis over the corners of the resistors' ranges.
#include "calc/tolerance.h"

#include <algorithm>

#include "calc/builtPad.h"

namespace calc {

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
        const double db = built.analysis.attenuationDb;
        if (corner == 0) {
            range.attenuationDbMin = range.attenuationDbMax = db;
            range.inputReturnLossDbMin = built.input.match.returnLossDb;
            range.outputReturnLossDbMin = built.output.match.returnLossDb;
            range.inputVswrMax = built.input.match.vswr;
            range.outputVswrMax = built.output.match.vswr;
            continue;
        }
        range.attenuationDbMin = std::min(range.attenuationDbMin, db);
        range.attenuationDbMax = std::max(range.attenuationDbMax, db);
        range.inputReturnLossDbMin = std::min(range.inputReturnLossDbMin, built.input.match.returnLossDb);
        range.outputReturnLossDbMin = std::min(range.outputReturnLossDbMin, built.output.match.returnLossDb);
        range.inputVswrMax = std::max(range.inputVswrMax, built.input.match.vswr);
        range.outputVswrMax = std::max(range.outputVswrMax, built.output.match.vswr);
    }
    return range;
}

}  // namespace calc
