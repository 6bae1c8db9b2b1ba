// The check that a pad's standard parts were chosen as the best of every set of the candidates.
#include "tests/setChoiceChecks.h"

#include <gtest/gtest.h>

#include "calc/builtPad.h"

double nearestValuesReturnLoss(engine::PadCircuit circuit, engine::StandardSeries series,
                               const engine::PadResistors& ideal, double targetDb) {
    circuit.resistors = {static_cast<double>(engine::nearestSeriesValue(series, ideal.r1)),
                         static_cast<double>(engine::nearestSeriesValue(series, ideal.r2)),
                         static_cast<double>(engine::nearestSeriesValue(series, ideal.r3))};
    return calc::realisationQuality(calc::buildPad(circuit), targetDb).worseReturnLossDb;
}

void expectNoSetOfTheCandidatesIsBetter(engine::PadCircuit circuit,
                                        const std::array<std::vector<calc::RealisedResistor>, 3>& candidates,
                                        const calc::RealisationQuality& chosen, double nearestReturnLoss,
                                        double targetDb, double rounding) {
    for (const auto& p1 : candidates[0])
        for (const auto& p2 : candidates[1])
            for (const auto& p3 : candidates[2]) {
                circuit.resistors = {static_cast<double>(p1.ohms), static_cast<double>(p2.ohms),
                                     static_cast<double>(p3.ohms)};
                const calc::RealisationQuality other = calc::realisationQuality(calc::buildPad(circuit), targetDb);
                const bool lessError = other.attenuationErrorDb < chosen.attenuationErrorDb - rounding;
                const bool betterMatch = other.worseReturnLossDb > chosen.worseReturnLossDb + rounding;
                EXPECT_FALSE(lessError && betterMatch)
                    << static_cast<double>(p1.ohms) << " " << static_cast<double>(p2.ohms) << " "
                    << static_cast<double>(p3.ohms);
                if (other.worseReturnLossDb >= nearestReturnLoss) {
                    EXPECT_FALSE(lessError);
                }
            }
}
