// The pad mathematics: synthesis, analysis, match figures and minimum loss, checked against
// worked designs and against the properties every synthesised pad must have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/match.h"
#include "engine/padAnalysis.h"
#include "engine/padLimits.h"
#include "engine/padSynthesis.h"

namespace {

using engine::PadType;
using engine::unsetValue;

void expectNear(double expected, double actual, const char* what) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 5e-5) << what;
}

struct SynthesisCase {
    const char* id;
    PadType type;
    double zs, zl, db;
    double r1, r2, r3;
};

TEST(PadMath, SynthesisGivesTheWorkedDesigns) {
    constexpr SynthesisCase cases[] = {
        {"tee 50/50 20dB", PadType::tee, 50, 50, 20, 40.909, 10.101, 40.909},
        {"pi 50/50 20dB", PadType::pi, 50, 50, 20, 61.111, 247.50, 61.111},
        {"bal 50/50 20dB", PadType::balanced, 50, 50, 20, 61.111, 123.75, 61.111},
        {"pi 50/75 10dB", PadType::pi, 50, 75, 10, 77.107, 87.142, 207.43},
        {"tee 50/75 10dB", PadType::tee, 50, 75, 10, 18.078, 43.033, 48.634},
        {"pi 50/75 min loss", PadType::pi, 50, 75, 0, 86.603, 43.330, 194.45e3},
        {"tee 50/75 min loss", PadType::tee, 50, 75, 0, 0.019285, 86.545, 43.301},
    };
    for (const SynthesisCase& c : cases) {
        SCOPED_TRACE(c.id);
        double db = c.db > 0 ? c.db : engine::minimumLoss(c.zs, c.zl).attenuationDb;
        engine::PadDesign design = engine::synthesizePad(c.type, c.zs, c.zl, db);
        EXPECT_TRUE(design.realisable);
        EXPECT_EQ(design.fault, engine::Fault::none);
        expectNear(c.r1, design.resistors.r1, "R1");
        expectNear(c.r2, design.resistors.r2, "R2");
        expectNear(c.r3, design.resistors.r3, "R3");
        EXPECT_EQ(design.attenuationDb, db);
    }
    engine::PadDesign balanced = engine::synthesizePad(PadType::balanced, 50, 50, 20);
    expectNear(247.50, static_cast<double>(engine::seriesResistance(PadType::balanced, balanced.resistors)),
               "series total");
}

TEST(PadMath, SynthesisKeepsTheAttenuationInRange) {
    // Below the minimum loss a matching pad would need a negative resistor: designPad raises the
    // attenuation, the plain synthesis reports the design as not buildable.
    for (PadType type : {PadType::pi, PadType::tee, PadType::balanced}) {
        engine::PadDesign low = engine::designPad(type, 50, 75, 0.2);
        EXPECT_EQ(low.attenuationDb, engine::minimumLoss(50, 75).attenuationDb) << int(type);
        EXPECT_GT(std::min({low.resistors.r1, low.resistors.r2, low.resistors.r3}), 0) << int(type);
        EXPECT_TRUE(low.realisable);
        EXPECT_FALSE(engine::synthesizePad(type, 50, 75, 0.2).realisable) << int(type);
    }
    EXPECT_EQ(engine::synthesizePad(PadType::pi, 10000, 10000, 130).attenuationDb, 126.05);
    // Between two 10 kOhm impedances the series arm passes the "entered" bound near 126.02 dB.
    engine::PadDesign beyond = engine::synthesizePad(PadType::pi, 10000, 10000, 126.03);
    expectNear(1.0011e10, beyond.resistors.r2, "R2 at 126.03 dB");
    EXPECT_FALSE(engine::resistorsGiven(beyond.resistors));
    EXPECT_TRUE(engine::resistorsGiven(engine::synthesizePad(PadType::pi, 10000, 10000, 126.0).resistors));
}

// Every synthesised pad, analysed between the impedances it was made for, is matched at both
// ends, passes 1/K of the source power and dissipates the rest in its resistors.
TEST(PadMath, SynthesisedPadsAreExactlyMatched) {
    struct Case {
        double zs, zl, db;
    };
    constexpr Case cases[] = {{50, 50, 20},         {50, 75, 10},  {600, 50, 30},  {1, 10000, 60},
                              {10000, 10000, 0.01}, {75, 50, 126}, {50, 75, 5.723}};
    for (PadType type : {PadType::pi, PadType::tee, PadType::balanced}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "type " << int(type) << " " << c.zs << "/" << c.zl << " " << c.db << " dB");
            engine::PadDesign design = engine::synthesizePad(type, c.zs, c.zl, c.db);
            ASSERT_TRUE(design.realisable);
            engine::PadAnalysis pad = engine::analysePad({type, c.zs, c.zl, design.resistors, 2});
            EXPECT_EQ(pad.fault, engine::Fault::none);
            EXPECT_NEAR(pad.inputOhms, c.zs, c.zs * 1e-9);
            EXPECT_NEAR(pad.outputOhms, c.zl, c.zl * 1e-9);
            double k = std::pow(10.0, c.db / 10);
            EXPECT_NEAR(pad.loadWatts, 2 / k, 2 / k * 1e-9);
            EXPECT_NEAR(pad.attenuationDb, c.db, 1e-9);
            EXPECT_NEAR(pad.loadVolts * pad.loadVolts / c.zl, pad.loadWatts, pad.loadWatts * 1e-12);
            double series = type == PadType::balanced ? 2 : 1;
            double dissipated = pad.r1Watts + series * pad.r2Watts + pad.r3Watts + pad.loadWatts;
            EXPECT_NEAR(dissipated, 2, 2e-9);
        }
    }
}

struct AnalysisCase {
    const char* id;
    PadType type;
    double r1, r2, r3;
    double zin, zout, loadWatts, w1, w2, w3, db;
};

TEST(PadMath, AnalysisOfEnteredResistors) {
    constexpr AnalysisCase cases[] = {
        {"pi 68/220/68", PadType::pi, 68, 220, 68, 53.405, 53.405, 0.014308, 0.78451, 0.18958, 0.010521, 18.444},
        {"pi 20 dB", PadType::pi, 61.111111111, 247.5, 61.111111111, 50, 50, 0.01, 0.81818, 0.16364, 0.0081818, 20},
        {"tee 20 dB", PadType::tee, 40.909090909, 10.101010101, 40.909090909, 50, 50, 0.01, 0.81818, 0.16364, 0.0081818,
         20},
        {"bal 20 dB", PadType::balanced, 61.111111111, 123.75, 61.111111111, 50, 50, 0.01, 0.81818, 0.081818, 0.0081818,
         20},
        {"tee 39/10/39", PadType::tee, 39, 10, 39, 47.990, 47.990, 0, 0, 0, 0, 19.736},
    };
    for (const AnalysisCase& c : cases) {
        SCOPED_TRACE(c.id);
        engine::PadAnalysis pad = engine::analysePad({c.type, 50, 50, {c.r1, c.r2, c.r3}, 1});
        expectNear(c.zin, pad.inputOhms, "Zin");
        expectNear(c.zout, pad.outputOhms, "Zout");
        // The attenuation of an analysed pad includes its input mismatch.
        expectNear(c.db, pad.attenuationDb, "attenuation");
        expectNear(std::sqrt(50.0), pad.sourceVolts, "source volts");
        if (c.loadWatts == 0) continue;
        expectNear(c.loadWatts, pad.loadWatts, "load W");
        expectNear(c.w1, pad.r1Watts, "R1 W");
        expectNear(c.w2, pad.r2Watts, "R2 W");
        expectNear(c.w3, pad.r3Watts, "R3 W");
    }
}

TEST(PadMath, MatchFiguresOfTwoImpedances) {
    engine::PadAnalysis pi = engine::analysePad({PadType::pi, 50, 50, {68, 220, 68}, 1});
    engine::MatchFigures input = engine::computeMatch(pi.inputOhms, 50);
    EXPECT_NEAR(input.vswr, 1.0681, 1e-4);
    EXPECT_NEAR(input.rho, 0.032926, 1e-6);
    EXPECT_NEAR(input.returnLossDb, 29.649, 1e-3);
    EXPECT_EQ(engine::reflectionAngle(pi.inputOhms, 50), 0);
    EXPECT_NEAR(engine::mismatchLossDb(input.rho), 0.0047, 1e-4);
    EXPECT_TRUE(engine::mismatchLossShown(input.rho));
    // The larger over the smaller, whichever comes first.
    EXPECT_NEAR(engine::computeMatch(50, 75).vswr, 1.5, 1e-12);
    EXPECT_NEAR(engine::computeMatch(75, 50).vswr, 1.5, 1e-12);
    EXPECT_NEAR(engine::computeMatch(75, 50).rho, 0.2, 1e-12);
    // A perfect match keeps a Rho of 1e-18, so its return loss stays finite: 360 dB.
    engine::MatchFigures perfect = engine::computeMatch(50, 50);
    EXPECT_EQ(perfect.vswr, 1.0);
    EXPECT_EQ(perfect.rho, 1e-18);
    EXPECT_NEAR(perfect.returnLossDb, 360, 1e-9);
    EXPECT_FALSE(engine::mismatchLossShown(perfect.rho));
    // The Tee of 39/10/39 looks lower than 50 ohms: 180 degrees, down to the 0.0001 ohm tolerance.
    EXPECT_EQ(engine::reflectionAngle(47.99, 50), 180);
    EXPECT_EQ(engine::reflectionAngle(50 - 0.00009, 50), 0);
    EXPECT_EQ(engine::reflectionAngle(50 - 0.00011, 50), 180);
}

TEST(PadMath, MinimumLossFollowsTheImpedances) {
    engine::MinimumLoss loss = engine::minimumLoss(50, 75);
    EXPECT_TRUE(loss.matching);
    EXPECT_NEAR(loss.ratio, 3.73317, 1e-5);
    EXPECT_NEAR(loss.attenuationDb, 5.7228, 1e-4);
    EXPECT_NEAR(loss.sourceToLoad.rho, 0.2, 1e-12);
    engine::MinimumLoss equal = engine::minimumLoss(50, 50);
    EXPECT_FALSE(equal.matching);
    EXPECT_NEAR(equal.attenuationDb, 0.0013, 1e-5);
    EXPECT_EQ(engine::minimumLoss(75, 50).attenuationDb, loss.attenuationDb);
}

// The load level's upper limit lies above the power ratio of the minimum-loss pad, so that a
// level within its limits always gives a pad that can be built, whatever the margins of the
// attenuation's own lower limit.
TEST(PadMath, LoadLevelLimitsGiveBuildablePads) {
    const struct { double zs, zl; } cases[] = {{50, 75}, {600, 50}, {50, 600}, {1, 10000}, {10000, 1}, {50, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zs << "/" << c.zl);
        engine::MinimumLoss loss = engine::minimumLoss(c.zs, c.zl);
        engine::ValueLimits load = engine::loadWattsLimits(1, loss.ratio);
        // The range test lets a value 0.03 % above the shown limit through.
        double db = engine::attenuationFromLevels(1, load.highest * 1.0003);
        for (PadType type : {PadType::pi, PadType::tee, PadType::balanced}) {
            engine::PadDesign design = engine::synthesizePad(type, c.zs, c.zl, db);
            EXPECT_TRUE(design.realisable) << int(type);
            engine::PadAnalysis pad = engine::analysePad({type, c.zs, c.zl, design.resistors, 1});
            EXPECT_NEAR(pad.loadWatts, load.highest * 1.0003, load.highest * 1e-9) << int(type);
        }
    }
    engine::ValueLimits limits = engine::loadWattsLimits(1, engine::minimumLoss(50, 75).ratio);
    EXPECT_NEAR(limits.highest, 0.26767, 1e-5);
    EXPECT_NEAR(limits.lowest, 2.5e-13, 1e-18);
}

TEST(PadMath, EntryLimitsOfThePad) {
    engine::ValueLimits pi = engine::resistorLimits(PadType::pi, 50, 75);
    expectNear(0.0061237, pi.lowest, "Pi lowest");
    expectNear(61.237e6, pi.highest, "Pi highest");
    engine::ValueLimits tee = engine::resistorLimits(PadType::tee, 50, 75);
    expectNear(61.237e-6, tee.lowest, "Tee lowest");
    expectNear(612.37e3, tee.highest, "Tee highest");
    engine::ValueLimits volts = engine::voltsLimits(engine::sourceWattsLimits, 50);
    EXPECT_NEAR(volts.lowest, 0.22361, 1e-5);
    EXPECT_NEAR(volts.highest, 707.11, 1e-2);
    EXPECT_EQ(engine::wattsFromVolts(10, 50), 2);
}

// A level design gets exactly its attenuation where a pad with positive resistors has it, and
// the minimum-loss pad below that; a design of no loss computes nothing.
TEST(PadMath, LevelDesignsBelowTheMinimumLoss) {
    const double margined = engine::minimumLoss(600, 50).attenuationDb;
    engine::PadDesign exact = engine::designPadForLevels(PadType::pi, 600, 50, margined - 0.003);
    EXPECT_TRUE(exact.realisable);
    EXPECT_EQ(exact.attenuationDb, margined - 0.003);
    for (double db : {0.0, 1.0, 16.0}) {
        engine::PadDesign raised = engine::designPadForLevels(PadType::balanced, 600, 50, db);
        EXPECT_TRUE(raised.realisable) << db;
        EXPECT_EQ(raised.attenuationDb, margined) << db;
    }
    EXPECT_FALSE(engine::synthesizePad(PadType::tee, 50, 50, 0).realisable);
}

// Faults are found from the values: a pad of no loss divides by zero, a zero load leaves the
// output undefined, and a perfect short at the input divides by zero in the match.
TEST(PadMath, FaultsAreFoundFromTheValues) {
    EXPECT_EQ(engine::synthesizePad(PadType::pi, 50, 50, 0).fault, engine::Fault::divideByZero);
    EXPECT_NE(engine::analysePad({PadType::pi, 50, 0, {61, 247, 61}, 1}).fault, engine::Fault::none);
    EXPECT_EQ(engine::computeMatch(0, 50).fault, engine::Fault::divideByZero);
    EXPECT_EQ(engine::computeMatch(std::nan(""), 50).fault, engine::Fault::invalidOperation);
    engine::Fault fault = engine::Fault::none;
    engine::attenuationFromLevels(1, 0, &fault);
    EXPECT_EQ(fault, engine::Fault::divideByZero);
    engine::FaultCheck check;
    check.exp(1e6);
    check.sqrt(-1);
    EXPECT_EQ(check.fault(), engine::Fault::overflow);  // the first fault is kept
    EXPECT_EQ(engine::synthesizePad(PadType::pi, 50, 50, 20).fault, engine::Fault::none);
}

}  // namespace
