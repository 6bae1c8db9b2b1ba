// Resistors in parallel: RX of up to eight with open ones counting 1e-18 S, the second resistor
// RB for a target and RA, and RA par RB.
#include <gtest/gtest.h>

#include <vector>

#include "engine/parallel.h"
#include "engine/tests/parallelCases.h"

namespace {

using parallelCases::open;

TEST(Parallel, RxOfEightResistorsWithOpenOnes) {
    for (const parallelCases::RxCase& c : parallelCases::rxCases) {
        engine::ResistanceResult rx = engine::parallelResistance(c.resistors);
        EXPECT_NEAR(rx.ohms, c.rx, c.rx * 1e-12) << c.id;
        EXPECT_EQ(rx.fault, engine::Fault::none) << c.id;
    }
    EXPECT_EQ(engine::parallelResistance(std::vector<double>{100, 0}).fault, engine::Fault::divideByZero);
}

TEST(Parallel, SecondResistorAndPair) {
    EXPECT_NEAR(engine::secondResistor(96.25, 100).ohms, 96.25 * 100 / 3.75, 1e-9);
    EXPECT_NEAR(engine::secondResistor(1000, 1001).ohms, 1001000, 1e-6);
    EXPECT_NEAR(engine::pairResistance(100, 2700).ohms, 100.0 * 2700 / 2800, 1e-12);
    EXPECT_NEAR(engine::pairResistance(open, 2700).ohms, 2700, 1e-9);
    EXPECT_EQ(engine::secondResistor(100, 100).fault, engine::Fault::divideByZero);
}

}  // namespace
