// The pad mathematics: synthesis, analysis, match figures, minimum loss and linking, checked
// against worked designs and against the properties every synthesised pad must have.
#include "pads/padMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pads/padData.h"

namespace {

// Tests the pad mathematics on the global padState, which the fixture puts back to its start
// before each test. A test writes impedances and attenuation into a pad record with design(), then
// lets synthesizePad() work out the resistors, or enters resistors itself and calls analysePad().
// Analysis leaves load and resistor powers in the record and the end impedances in padState.work,
// so the order of calls matters. The later tests cover the match figures, the minimum loss and the
// copying of a design to the other pad types.
class PadMath : public ::testing::Test {
protected:
    void SetUp() override {
        // Replacing the whole object also drops limits, match texts and work values that an
        // earlier test left behind.
        padState = PadState();
        resetAllPads();
    }
    // Sets the three inputs of a synthesis and leaves the other fields as they were. The reference
    // points into padState, so results computed later can be read through it.
    static PadRecord& design(uint8_t type, double zs, double zl, double db) {
        PadRecord& pad = padState.pads[type];
        pad.sourceOhms = zs;
        pad.loadOhms = zl;
        pad.attenuationDb = db;
        return pad;
    }
};

// The tolerance is relative: 247.50 may be off by about 0.012. An expected value of 0 would allow
// no deviation at all.
void expectNear(double expected, double actual, const char* what) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 5e-5) << what;
}

// A db of 0 stands for the minimum loss of the two impedances. For the balanced pad r2 is one of
// two equal series arms.
struct SynthesisCase {
    const char* id;
    uint8_t type;
    double zs, zl, db;
    double r1, r2, r3;
};

TEST_F(PadMath, SynthesisGivesTheWorkedDesigns) {
    // At 20 dB the power ratio K is 100. The Pi series arm between 50 ohms is 50 * (K - 1) / (2 *
    // sqrt(K)) = 50 * 99 / 20 = 247.5, and the balanced pad splits it into two arms of 123.75.
    constexpr SynthesisCase cases[] = {
        {"tee 50/50 20dB", teePad, 50, 50, 20, 40.909, 10.101, 40.909},
        {"pi 50/50 20dB", piPad, 50, 50, 20, 61.111, 247.50, 61.111},
        {"bal 50/50 20dB", balancedPad, 50, 50, 20, 61.111, 123.75, 61.111},
        {"pi 50/75 10dB", piPad, 50, 75, 10, 77.107, 87.142, 207.43},
        {"tee 50/75 10dB", teePad, 50, 75, 10, 18.078, 43.033, 48.634},
        {"pi 50/75 min loss", piPad, 50, 75, 0, 86.603, 43.330, 194.45e3},
        {"tee 50/75 min loss", teePad, 50, 75, 0, 0.019285, 86.545, 43.301},
    };
    for (const SynthesisCase& c : cases) {
        SCOPED_TRACE(c.id);
        double db = c.db > 0 ? c.db : minimumLossDb(c.zs, c.zl);
        PadRecord& pad = design(c.type, c.zs, c.zl, db);
        synthesizePad(c.type);
        expectNear(c.r1, pad.r1, "R1");
        expectNear(c.r2, pad.r2, "R2");
        expectNear(c.r3, pad.r3, "R3");
        // Compared exactly, because an attenuation within the range must come back unchanged and
        // not merely close.
        EXPECT_EQ(pad.attenuationDb, db);
    }
    // The total is left from the one balanced case. The Pi and Tee syntheses that ran after it
    // must not overwrite it.
    EXPECT_DOUBLE_EQ(padState.work.balancedSeriesOhms, 2 * padState.pads[balancedPad].r2);
    expectNear(247.50, padState.work.balancedSeriesOhms, "series total");
}

TEST_F(PadMath, SynthesisKeepsTheAttenuationInRange) {
    // Below the minimum loss a matching pad would need a negative resistor: raised instead.
    for (uint8_t type = piPad; type <= balancedPad; ++type) {
        // 0.2 dB is far below the 5.72 dB that 50 to 75 ohms needs.
        PadRecord& low = design(type, 50, 75, 0.2);
        synthesizePad(type);
        EXPECT_EQ(low.attenuationDb, minimumLossDb(50, 75)) << int(type);
        EXPECT_GT(std::min({low.r1, low.r2, low.r3}), 0) << int(type);
    }
    PadRecord& pad = design(piPad, 10000, 10000, 130);
    synthesizePad(piPad);
    EXPECT_EQ(pad.attenuationDb, 126.05);
    // Between two 10 kOhm impedances the series arm passes the "entered" bound near 126.02 dB.
    design(piPad, 10000, 10000, 126.03);
    synthesizePad(piPad);
    // The series arm is 10000 * (K - 1) / (2 * sqrt(K)). At 126.03 dB sqrt(K) is about 2.002e6,
    // which gives 1.0011e10 ohms. At 126.0 dB it is about 9.98e9 and still counts as entered.
    expectNear(1.0011e10, pad.r2, "R2 at 126.03 dB");
    EXPECT_FALSE(resistorsEntered(pad));
    design(piPad, 10000, 10000, 126.0);
    synthesizePad(piPad);
    EXPECT_TRUE(resistorsEntered(pad));
}

// Every synthesised pad, analysed between the impedances it was made for, is matched at both
// ends, passes 1/K of the source power and dissipates the rest in its resistors.
TEST_F(PadMath, SynthesisedPadsAreExactlyMatched) {
    struct Case {
        double zs, zl, db;
    };
    // Covers equal and unequal impedances in both directions, the ends of the impedance range, a
    // tiny loss of 0.01 dB, and 5.723 dB, just above the minimum for 50 to 75 ohms. Every
    // attenuation here lies within its limits, so synthesis does not change it and K can be taken
    // from c.db.
    constexpr Case cases[] = {{50, 50, 20},         {50, 75, 10},  {600, 50, 30},  {1, 10000, 60},
                              {10000, 10000, 0.01}, {75, 50, 126}, {50, 75, 5.723}};
    for (uint8_t type = piPad; type <= balancedPad; ++type) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "type " << int(type) << " " << c.zs << "/" << c.zl
                                            << " " << c.db << " dB");
            PadRecord& pad = design(type, c.zs, c.zl, c.db);
            pad.sourceWatts = 2;
            // Volts and watts must describe the same source: V * V / zs = 2 W.
            pad.sourceVolts = std::sqrt(2 * c.zs);
            synthesizePad(type);
            // An ASSERT, since analysing a pad with a zero or negative resistor would only add
            // misleading failures.
            ASSERT_GT(pad.r1, 0);
            ASSERT_GT(pad.r2, 0);
            ASSERT_GT(pad.r3, 0);
            analysePad(type);
            EXPECT_NEAR(padState.work.inputOhms, c.zs, c.zs * 1e-9);
            EXPECT_NEAR(padState.work.outputOhms, c.zl, c.zl * 1e-9);
            double k = std::pow(10.0, c.db / 10);
            EXPECT_NEAR(pad.loadWatts, 2 / k, 2 / k * 1e-9);
            EXPECT_NEAR(pad.loadVolts * pad.loadVolts / c.zl, pad.loadWatts, pad.loadWatts * 1e-12);
            // r2Watts is the power in one arm, so the balanced pad counts it twice.
            double series = type == balancedPad ? 2 : 1;
            double dissipated = pad.r1Watts + series * pad.r2Watts + pad.r3Watts + pad.loadWatts;
            // Energy balance: the resistors and the load together must take up the whole 2 W of
            // the matched source.
            EXPECT_NEAR(dissipated, 2, 2e-9);
        }
    }
}

// A loadWatts of 0 marks a case where only the two impedances are checked.
struct AnalysisCase {
    const char* id;
    uint8_t type;
    double r1, r2, r3;
    double zin, zout, loadWatts, w1, w2, w3;
};

TEST_F(PadMath, AnalysisOfEnteredResistors) {
    constexpr AnalysisCase cases[] = {
        {"pi 68/220/68", piPad, 68, 220, 68, 53.405, 53.405, 0.014308, 0.78451, 0.18958, 0.010521},
        {"pi 20 dB", piPad, 61.111111111, 247.5, 61.111111111, 50, 50, 0.01, 0.81818, 0.16364,
         0.0081818},
        {"tee 20 dB", teePad, 40.909090909, 10.101010101, 40.909090909, 50, 50, 0.01, 0.81818,
         0.16364, 0.0081818},
        {"bal 20 dB", balancedPad, 61.111111111, 123.75, 61.111111111, 50, 50, 0.01, 0.81818,
         0.081818, 0.0081818},
        {"tee 39/10/39", teePad, 39, 10, 39, 47.990, 47.990, 0, 0, 0, 0},
    };
    for (const AnalysisCase& c : cases) {
        SCOPED_TRACE(c.id);
        // The attenuation stays unset, so the results have to come from the resistors and
        // impedances.
        PadRecord& pad = design(c.type, 50, 50, unsetValue);
        pad.r1 = c.r1;
        pad.r2 = c.r2;
        pad.r3 = c.r3;
        // Synthesis normally leaves this total in the work area. Here the resistors are entered by
        // hand, so the test supplies it, 2 * 123.75 = 247.5 for the balanced case.
        padState.work.balancedSeriesOhms = 2 * c.r2;
        pad.sourceWatts = 1;
        pad.sourceVolts = std::sqrt(50.0);
        analysePad(c.type);
        expectNear(c.zin, padState.work.inputOhms, "Zin");
        expectNear(c.zout, padState.work.outputOhms, "Zout");
        // expectNear has no tolerance around 0. The load power of this Tee is checked through its
        // attenuation further down.
        if (c.loadWatts == 0) continue;
        expectNear(c.loadWatts, pad.loadWatts, "load W");
        expectNear(c.w1, pad.r1Watts, "R1 W");
        expectNear(c.w2, pad.r2Watts, "R2 W");
        expectNear(c.w3, pad.r3Watts, "R3 W");
    }
    // The attenuation of the analysed Pi includes its input mismatch.
    PadRecord& pi = design(piPad, 50, 50, unsetValue);
    pi.r1 = pi.r3 = 68;
    pi.r2 = 220;
    pi.sourceWatts = 1;
    pi.sourceVolts = std::sqrt(50.0);
    analysePad(piPad);
    // 10 * log10(1 / 0.014308) = 18.444 dB, with 1 W available from the source.
    expectNear(18.444, 10 * std::log10(1 / pi.loadWatts), "A of 68/220/68");
    PadRecord& tee = design(teePad, 50, 50, unsetValue);
    tee.r1 = tee.r3 = 39;
    tee.r2 = 10;
    tee.sourceWatts = 1;
    tee.sourceVolts = std::sqrt(50.0);
    analysePad(teePad);
    expectNear(19.736, 10 * std::log10(1 / tee.loadWatts), "A of 39/10/39");
}

TEST_F(PadMath, MatchFiguresOfTwoImpedances) {
    PadRecord& pi = design(piPad, 50, 50, unsetValue);
    pi.r1 = pi.r3 = 68;
    pi.r2 = 220;
    pi.sourceVolts = std::sqrt(50.0);
    analysePad(piPad);
    // Returns the VSWR, 53.405 / 50 = 1.0681, and as a side effect leaves Rho = 3.405 / 103.405 =
    // 0.0329 in lastRho and its text in the given slot.
    EXPECT_NEAR(computeMatch(padState.work.inputOhms, 50, matchSlot::input), 1.0681, 1e-4);
    EXPECT_NEAR(padState.work.lastRho, 0.032926, 1e-6);
    EXPECT_EQ(padState.matchText[matchSlot::input][matchPart::rho], "0.033");
    // The larger over the smaller, whichever comes first.
    EXPECT_NEAR(computeMatch(50, 75, matchSlot::output), 1.5, 1e-12);
    EXPECT_NEAR(computeMatch(75, 50, matchSlot::output), 1.5, 1e-12);
    // 25 / 125 = 0.2, without a sign for either order of the impedances.
    EXPECT_NEAR(padState.work.lastRho, 0.2, 1e-12);
    EXPECT_EQ(padState.matchText[matchSlot::output][matchPart::rho], "0.200");
    // A perfect match keeps a Rho of 1e-18, so its return loss stays finite.
    EXPECT_EQ(computeMatch(50, 50, matchSlot::sourceToLoad), 1.0);
    // As a return loss this is 360 dB, while the text still rounds to 0.000.
    EXPECT_EQ(padState.work.lastRho, 1e-18);
    EXPECT_EQ(padState.matchText[matchSlot::sourceToLoad][matchPart::rho], "0.000");
}

TEST_F(PadMath, MinimumLossFollowsTheImpedances) {
    PadRecord& pad = design(piPad, 50, 75, 3);
    applyMinimumLoss();
    EXPECT_EQ(padState.matchingPad, 1);
    // The theoretical ratio is (sqrt(1.5) + sqrt(0.5)) squared = 3.73205. The stored one lies
    // slightly above it, which keeps the smallest resistor above zero.
    EXPECT_NEAR(padState.minLossRatio, 3.73317, 1e-5);
    // Index 11 is the screen row of the attenuation, so the minimum loss becomes the lowest value
    // that row accepts. The 3 dB of the design lies below it and is raised to it.
    EXPECT_NEAR(padState.rowMin[11], 5.7228, 1e-4);
    EXPECT_EQ(pad.attenuationDb, padState.rowMin[11]);
    EXPECT_NEAR(padState.work.lastRho, 0.2, 1e-12);
    EXPECT_EQ(padState.matchText[matchSlot::sourceToLoad][matchPart::rho], "0.200");

    design(piPad, 50, 50, 3);
    applyMinimumLoss();
    EXPECT_EQ(padState.matchingPad, 0);
    // Equal impedances need no loss in theory, but the limit stays a little above zero.
    EXPECT_NEAR(padState.rowMin[11], 0.0013, 1e-5);
    EXPECT_EQ(pad.attenuationDb, 3);  // above the minimum: kept
    EXPECT_EQ(minimumLossDb(75, 50), minimumLossDb(50, 75));
}

TEST_F(PadMath, LinkingCopiesImpedancesAndKeepsEveryResistorPositive) {
    for (uint8_t type = piPad; type <= balancedPad; ++type) {
        // All three types start from a valid design, so the figures checked below can only come
        // from the linking.
        design(type, 50, 50, 3);
        synthesizePad(type);
    }
    // A new load impedance typed on the Pi pad while linked: the other types cannot stay at 3 dB.
    padState.pads[piPad].loadOhms = 75;
    padState.initOtherPads = 1;
    linkPads(piPad, 0);
    EXPECT_EQ(padState.initOtherPads, 0);
    EXPECT_EQ(padState.pads[piPad].attenuationDb, 3);  // the source pad is left to its caller
    // Relies on the type numbers running Pi, Tee, balanced without a gap.
    for (uint8_t type = teePad; type <= balancedPad; ++type) {
        SCOPED_TRACE(int(type));
        const PadRecord& pad = padState.pads[type];
        EXPECT_EQ(pad.sourceOhms, 50);
        EXPECT_EQ(pad.loadOhms, 75);
        EXPECT_NEAR(pad.attenuationDb, 5.7228, 1e-4);
        for (double r : {pad.r1, pad.r2, pad.r3}) {
            EXPECT_TRUE(std::isfinite(r));
            EXPECT_GT(r, 0);
        }
    }
    // With the attenuation flag the others take the source pad's attenuation too.
    design(teePad, 600, 600, 40);
    linkPads(teePad, 1);
    for (uint8_t type = piPad; type <= balancedPad; ++type) {
        EXPECT_EQ(padState.pads[type].sourceOhms, 600);
        EXPECT_EQ(padState.pads[type].attenuationDb, 40);
    }
    // 40 dB is a voltage ratio of 100, so R1 = 600 * 101 / 99 = 612.1 ohms. This shows the
    // resistors were synthesised anew and not just the inputs copied.
    EXPECT_NEAR(padState.pads[piPad].r1, 600 * 1.0202, 0.1);
}

}  // namespace
