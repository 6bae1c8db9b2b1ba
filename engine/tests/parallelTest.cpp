// Resistors in parallel: RX of up to eight with open ones counting 1e-18 S, the second resistor
// RB for a target and RA, and RA par RB.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/parallel.h"

namespace {

constexpr double open = 1e18;

TEST(Parallel, RxOfEightResistorsWithOpenOnes) {
    const struct {
        const char* id;
        std::array<double, 8> resistors;
        double rx;
    } cases[] = {
        {"two equal", {100, 100, open, open, open, open, open, open}, 50},
        {"three", {100, 100, 50, open, open, open, open, open}, 25},
        {"R2 open again", {100, open, 50, open, open, open, open, open}, 100.0 / 3},
        {"one alone", {open, open, open, open, open, open, open, 4700}, 4700},
        {"all eight set", {800, 800, 800, 800, 800, 800, 800, 800}, 100},
        {"limits apart", {0.0001, 1e10, open, open, open, open, open, open}, 0.0001},
        {"all open", {open, open, open, open, open, open, open, open}, 1.25e17},
    };
    for (const auto& c : cases) {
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
