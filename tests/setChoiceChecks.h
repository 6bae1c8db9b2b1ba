// The check that a pad's standard parts were chosen as the best of every set of the candidates:
// tried one set after another, apart from the choice itself.
#pragma once
#include <array>
#include <vector>

#include "calc/realisation.h"
#include "engine/padAnalysis.h"
#include "engine/padTypes.h"
#include "engine/standardSeries.h"

// The worse return loss of the pad with the nearest standard value for each resistor: the choice
// must match no worse than that.
double nearestValuesReturnLoss(engine::PadCircuit circuit, engine::StandardSeries series,
                               const engine::PadResistors& ideal, double targetDb);

// Expects of every set of the candidates (one of each resistor's) that it is not better than
// `chosen` on both measures, and, where it matches no worse than `nearestReturnLoss`, that it has
// no less attenuation error. `rounding` (dB) is what orders the sets apart from the full figures.
void expectNoSetOfTheCandidatesIsBetter(engine::PadCircuit circuit,
                                        const std::array<std::vector<calc::RealisedResistor>, 3>& candidates,
                                        const calc::RealisationQuality& chosen, double nearestReturnLoss,
                                        double targetDb, double rounding);
