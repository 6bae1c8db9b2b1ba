// The pads as networks: each new type matched at its ports and giving the asked attenuation, the
// networks of the screens' pads agreeing with their own analysis, and the strays' effect against
// closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "engine/match.h"
#include "engine/networkPads.h"
#include "engine/padAnalysis.h"
#include "engine/padSynthesis.h"

namespace {

using namespace engine;

// Checks a purely resistive network at 0 Hz, from port 0 to port `to`, with the other ports ending
// in their own impedances. The impedance tolerance is relative, so 1 ohm and 10000 ohm ports are
// held to the same precision.
void expectMatched(const Network& network, const std::vector<double>& values, size_t to, double db) {
    const NetworkResponse r = networkResponse(network, values, 0, {}, to);
    // Leaves this helper only; the calling test goes on with its next case.
    ASSERT_EQ(r.fault, Fault::none);
    EXPECT_NEAR(r.inputOhms.real(), network.ports[0].ohms, 1e-9 * network.ports[0].ohms);
    EXPECT_NEAR(r.outputOhms.real(), network.ports[to].ohms, 1e-9 * network.ports[to].ohms);
    EXPECT_NEAR(r.attenuationDb, db, 1e-9);
    EXPECT_NEAR(r.phaseDeg, 0, 1e-9);
}

TEST(NetworkPads, NewTypesAreMatchedAtTheAskedAttenuation) {
    struct Case {
        double source, load, db;
    };
    // The bridged tee is designed from a single impedance, so both ports take `source` and `load`
    // plays no part in this loop.
    for (const Case c : {Case{50, 50, 0.5}, Case{50, 50, 6}, Case{75, 75, 20}, Case{600, 600, 60}, Case{50, 50, 120}}) {
        SCOPED_TRACE(c.db);
        const NetworkDesign bridged = designBridgedTee(c.source, c.db);
        ASSERT_TRUE(bridged.realisable);
        expectMatched(padNetwork(NetworkPadType::bridgedTee, c.source, c.source), bridged.values, 1, c.db);
    }
    // Unequal impedances set a least loss, and each case asks for more: 600 to 150 ohms needs
    // about 11.4 dB and is given 20.
    for (const Case c : {Case{50, 50, 10}, Case{50, 75, 10}, Case{600, 150, 20}, Case{75, 50, 40}}) {
        SCOPED_TRACE(c.db);
        const NetworkDesign h = designHPad(c.source, c.load, c.db);
        ASSERT_TRUE(h.realisable);
        expectMatched(padNetwork(NetworkPadType::hPad, c.source, c.load), h.values, 1, c.db);
    }
}

TEST(NetworkPads, LPadMatchesBothWaysWithTheMinimumLoss) {
    // Each order of the impedances is tried because the series resistor belongs on the side of the
    // larger one.
    for (auto [source, load] :
         {std::pair{50.0, 75.0}, std::pair{75.0, 50.0}, std::pair{600.0, 50.0}, std::pair{1.0, 10000.0}}) {
        const NetworkDesign l = designLPad(source, load);
        ASSERT_TRUE(l.realisable);
        const MinimumLoss least = minimumLoss(source, load);
        // Compared with exactRatio, not with the attenuation of minimumLoss, which carries a
        // margin: for 50 and 75 ohms the exact ratio 3.73205 gives 5.7195 dB, the margined one
        // 5.7228.
        EXPECT_NEAR(l.attenuationDb, 10 * std::log10(least.exactRatio), 1e-9);
        expectMatched(padNetwork(NetworkPadType::lPad, source, load), l.values, 1, l.attenuationDb);
    }
    // 50 to 75 ohms: the known 5.72 dB, 43.3 ohm series and 86.6 ohm shunt.
    const NetworkDesign l = designLPad(50, 75);
    // Seen from the 50 ohm port, 86.60 in parallel with 43.30 + 75 is 50; seen from the other,
    // 43.30 plus 86.60 in parallel with 50 is 75.
    EXPECT_NEAR(l.values[0], 43.30127, 1e-5);
    EXPECT_NEAR(l.values[1], 86.60254, 1e-5);
    EXPECT_NEAR(l.attenuationDb, 5.7195, 1e-4);
}

TEST(NetworkPads, SplitterMatchesEveryPortWithTheLossOfItsWays) {
    for (int ways = fewestWays; ways <= mostWays; ++ways) {
        SCOPED_TRACE(ways);
        const NetworkDesign s = designSplitter(50, ways);
        const Network network = padNetwork(NetworkPadType::splitter, 50, 50, ways);
        // One input port and one for each way.
        ASSERT_EQ(network.ports.size(), static_cast<size_t>(ways + 1));
        EXPECT_NEAR(s.attenuationDb, 20 * std::log10(ways), 1e-12);
        for (size_t to = 1; to <= static_cast<size_t>(ways); ++to)
            expectMatched(network, s.values, to, s.attenuationDb);
        Fault fault = Fault::none;
        // Between two outputs the loss is the same as from the input, 6.02 dB for two ways, since
        // the ports are alike.
        EXPECT_NEAR(networkLossDb(network, s.values, 1, static_cast<size_t>(ways), 0, {}, fault), s.attenuationDb,
                    1e-9);
        EXPECT_EQ(fault, Fault::none);
    }
}

TEST(NetworkPads, ScreenPadsAsNetworksAgreeWithTheirAnalysis) {
    for (PadType type : {PadType::pi, PadType::tee, PadType::balanced}) {
        // 50 to 300 ohms needs about 13.4 dB at least, so designPad has no reason to raise the 17
        // dB asked.
        const PadDesign design = designPad(type, 50, 300, 17);
        const PadAnalysis analysis = analysePad({type, 50, 300, design.resistors, 2});
        const Network network = padNetwork(networkPadType(type), 50, 300);
        const std::vector<double> values{design.resistors.r1, design.resistors.r2, design.resistors.r3};
        const NetworkResponse r = networkResponse(network, values, 0, {});
        EXPECT_NEAR(r.attenuationDb, analysis.attenuationDb, 1e-9);
        EXPECT_NEAR(r.inputOhms.real(), analysis.inputOhms, 1e-9);
        EXPECT_NEAR(r.outputOhms.real(), analysis.outputOhms, 1e-9);
        Fault fault = Fault::none;
        // The source voltage that delivers the 2 W given to analysePad: 2 * sqrt(2 * 50) = 20 V
        // behind 50 ohms puts 10 V on the matched input.
        const auto volts = nodeVoltages(network, values, 0, 2 * std::sqrt(2 * 50.0), 0, {}, fault);
        const std::vector<double> watts = elementWatts(network, values, volts);
        EXPECT_NEAR(watts[0], analysis.r1Watts, 1e-12);
        // The balanced pad has two series resistors, which moves the last shunt arm from index 2
        // to 3.
        EXPECT_NEAR(watts[type == PadType::balanced ? 3 : 2], analysis.r3Watts, 1e-12);
    }
}

TEST(NetworkPads, StraysAgainstClosedForms) {
    // A Pi whose shunt arms are open but for their capacitance, between 50 ohm ports: the series
    // arm (R + jwL) || 1/(jwC) with jwC across each port, solved as a ladder.
    using C = std::complex<double>;
    // 1e300 ohms conducts practically nothing, so the capacitance alone is left in the shunt arms.
    const std::vector<double> values{1e300, 100, 1e300};
    const Network network = padNetwork(NetworkPadType::pi, 50, 50);
    const Strays strays{20e-9, 2e-12};
    for (double hertz : {1e6, 1e8, 5e8}) {
        const double w = 2 * std::numbers::pi * hertz;
        const C shunt(0, w * strays.shuntFarads);
        const C arm = 1.0 / (1.0 / C(100, w * strays.leadHenries) + shunt);
        const C loadSide = 1.0 / (shunt + 1.0 / 50.0);
        const C input = 1.0 / (shunt + 1.0 / (arm + loadSide));
        // Output voltage over source voltage, as two dividers: the source's 50 ohms against the
        // input, then the series arm against the load side.
        const C gain = input / (input + 50.0) * loadSide / (arm + loadSide);
        const NetworkResponse r = networkResponse(network, values, hertz, strays);
        // A direct connection between equal ports has a gain of 1/2, so doubling makes it 0 dB. At
        // low frequency the gain is 150/200 * 50/150 = 0.25, which gives 6.02 dB.
        EXPECT_NEAR(r.attenuationDb, -20 * std::log10(2 * std::abs(gain)), 1e-9);
        EXPECT_NEAR(r.phaseDeg, std::arg(gain) * 180 / std::numbers::pi, 1e-9);
        // The distance in the complex plane checks resistance and reactance together.
        EXPECT_NEAR(std::abs(r.inputOhms - input), 0, 1e-9);
    }
}

}  // namespace
