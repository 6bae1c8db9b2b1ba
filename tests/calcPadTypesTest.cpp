// The bridged Tee, H-pad, L-pad and splitter from the command line, and the response with strays
// of every pad type: the figures printed, the realisation and the tolerance corners.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "calc/networkReport.h"
#include "tests/calcRun.h"

namespace {

TEST(CalcPadTypes, TextOfABridgedTee) {
    const CalcRun run = runCalcCommand({"pad", "bridged-tee", "--impedance=50", "--attenuation=20"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.lines().at(0), "Bridged Tee pad, impedance 50.00 Ω");
    EXPECT_EQ(run.lineStarting("  R2"), "  R2               5.556  Ω    90.00 mW");
    EXPECT_EQ(run.lineStarting("  R4"), "  R4               450.0  Ω    90.00 mW");
    EXPECT_EQ(run.lineStarting("  Load level"), "  Load level       10.00 mW    707.1 mV    10.00 dBm");
    EXPECT_EQ(run.lineStarting("  Source level"), "  Source level     1.000  W    7.071  V    30.00 dBm");
    EXPECT_EQ(run.lineStarting("  Input"), "  Input            50.00  Ω   0.000   1.000 :1  >200.0 dB       0°");
}

TEST(CalcPadTypes, FiguresOfEachNewType) {
    struct Case {
        std::vector<std::string> arguments;
        double attenuationDb;
        std::vector<std::pair<const char*, double>> resistors;
    };
    const Case cases[] = {
        {{"pad", "bridged-tee", "--impedance=600", "--attenuation=6.0206"}, 6.0206, {{"R1", 600}, {"R3", 600}}},
        // The Tee of 50 to 75 ohms at 10 dB with its series arms halved.
        {{"pad", "h-pad", "--source=50", "--load=75", "--attenuation=10"}, 10, {{"R1", 9.03898}, {"R4", 9.03898}}},
        {{"pad", "l-pad", "--source=50", "--load=75"}, 5.71948, {{"R1", 43.30127}, {"R2", 86.60254}}},
        {{"pad", "l-pad", "--source=300", "--load=50"}, 13.41523, {{"R1", 273.8613}, {"R2", 54.7723}}},
        {{"splitter", "--impedance=50"}, 6.0206, {{"R0", 16.6667}, {"R1", 16.6667}, {"R2", 16.6667}}},
        {{"splitter", "--impedance=75", "--ways=8"}, 18.0618, {{"R0", 58.3333}, {"R8", 58.3333}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        const CalcRun run = runCalcCommand(withFormat(c.arguments, "csv"));
        ASSERT_EQ(run.status, 0) << run.err;
        const auto rows = csvRows(run.out);
        ASSERT_EQ(rows.size(), 1u);
        const auto& row = rows[0];
        const bool splitter = row.count("ways") != 0;
        EXPECT_NEAR(number(row, splitter ? "loss_db" : "attenuation_db"), c.attenuationDb, 1e-4);
        if (splitter) {
            EXPECT_NEAR(number(row, "loss_between_outputs_db"), c.attenuationDb, 1e-4);
        }
        for (const auto& [name, ohms] : c.resistors)
            EXPECT_NEAR(number(row, "resistors_" + std::string(name)), ohms, 1e-4);
        EXPECT_NEAR(number(row, "input_impedance_ohms"), number(row, "source_ohms"), 1e-9);
        EXPECT_NEAR(number(row, "output_impedance_ohms"), number(row, "load_ohms"), 1e-9);
        // What the source delivers into a matched input is dissipated or reaches the loads.
        double dissipated = 0;
        for (const auto& [column, text] : row)
            if (column.starts_with("dissipation_w_")) dissipated += std::stod(text);
        const double loads = number(row, "load_w") * (splitter ? number(row, "ways") : 1);
        EXPECT_NEAR(dissipated + loads, number(row, "source_w"), 1e-9);
    }
}

TEST(CalcPadTypes, SweepWithoutStraysLeavesTheResistiveFigures) {
    const std::vector<std::string> pad{"pad", "h-pad", "--source=50", "--load=75", "--attenuation=10"};
    std::vector<std::string> swept = pad;
    swept.insert(swept.end(), {"--from-frequency=1M", "--to-frequency=10G", "--points=3"});
    const CalcRun plain = runCalcCommand(pad), sweep = runCalcCommand(swept);
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    EXPECT_TRUE(sweep.out.starts_with(plain.out));
    const CalcRun json = runCalcCommand(withFormat(swept, "json"));
    EXPECT_NE(
        json.out.find(",\"sweep\":[{\"frequency_hz\":1000000,\"attenuation_db\":10,\"input\":{\"return_loss_db\":"),
        std::string::npos)
        << json.out;
    // Four decades are spaced by ratio unless told, as the plot's axis is.
    EXPECT_NE(json.out.find("\"phase_deg\":0},{\"frequency_hz\":100000000,"), std::string::npos) << json.out;
    EXPECT_TRUE(json.out.ends_with("\"phase_deg\":0}]}\n")) << json.out;
    swept.push_back("--spacing=linear");
    const CalcRun linear = runCalcCommand(withFormat(swept, "json"));
    EXPECT_NE(linear.out.find("\"phase_deg\":0},{\"frequency_hz\":5000500000,"), std::string::npos) << linear.out;
}

// Equal ratios once the sweep spans a decade, equal steps below one, and either when told.
TEST(CalcPadTypes, SweepSpacing) {
    const struct {
        std::vector<std::string> sweep;
        std::vector<double> hertz;
    } cases[] = {
        {{"--from-frequency=1M", "--to-frequency=10M", "--points=3"}, {1e6, std::sqrt(10.0) * 1e6, 10e6}},
        {{"--from-frequency=1M", "--to-frequency=9M", "--points=3"}, {1e6, 5e6, 9e6}},
        {{"--from-frequency=1M", "--to-frequency=9M", "--points=3", "--spacing=log"}, {1e6, 3e6, 9e6}},
        {{"--from-frequency=1M", "--to-frequency=3G", "--points=4", "--spacing=LOG"},
         {1e6, 1e6 * std::cbrt(3000.0), 1e6 * std::cbrt(3000.0 * 3000), 3e9}},
        {{"--from-frequency=1k", "--to-frequency=1G", "--points=4", "--spacing=linear"},
         {1e3, 1e3 + (1e9 - 1e3) / 3, 1e3 + (1e9 - 1e3) * 2 / 3, 1e9}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"pad", "pi", "--impedance=50", "--attenuation=10", "--format=csv"};
        arguments.insert(arguments.end(), c.sweep.begin(), c.sweep.end());
        SCOPED_TRACE(c.sweep.back());
        const CalcRun run = runCalcCommand(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto rows = csvRows(run.out);
        ASSERT_EQ(rows.size(), c.hertz.size());
        for (size_t k = 0; k < rows.size(); ++k)
            EXPECT_NEAR(number(rows[k], "sweep_frequency_hz") / c.hertz[k], 1, 1e-11) << k;
    }
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } refused[] = {
        {{"--frequency=1M", "--spacing=log"},
         "mirdanox calc: --spacing: applies only to a sweep from --from-frequency to --to-frequency\n"},
        {{"--from-frequency=1M", "--to-frequency=3G", "--spacing=decade"},
         "mirdanox calc: --spacing: accepts log (equal ratios of frequency) or linear (equal steps)\n"},
        {{"--spacing=log"},
         "mirdanox calc: --from-frequency: missing; a sweep needs --frequency, or --from-frequency and "
         "--to-frequency\n"},
    };
    for (const auto& c : refused) {
        std::vector<std::string> arguments{"pad", "pi", "--impedance=50", "--attenuation=10"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CalcRun run = runCalcCommand(arguments);
        EXPECT_EQ(run.status, 64);
        EXPECT_EQ(run.err, c.error);
    }
}

TEST(CalcPadTypes, StraysAreWrittenIntoTheNetlist) {
    const CalcRun run =
        runCalcCommand({"pad", "l-pad", "--source=50", "--load=75", "--series=E24", "--pair", "--frequency=100M",
                        "--lead-inductance=5n", "--shunt-capacitance=0.2p", "--format=spice"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("VSOURCE source_emf 0 DC 14.1421356237 AC 14.1421356237\n"), std::string::npos);
    EXPECT_NE(run.out.find("LR1 R1_lead output 5e-09\nCR1 input output 2e-13\n"), std::string::npos) << run.out;
    EXPECT_TRUE(run.out.ends_with(".op\n.ac lin 1 100000000 100000000\n.end\n")) << run.out;
    // Without a frequency the netlists stay as they were: an operating point alone.
    const CalcRun plain = runCalcCommand({"pad", "pi", "--impedance=50", "--attenuation=10", "--format=spice"});
    EXPECT_EQ(plain.out.find(" AC "), std::string::npos);
    EXPECT_TRUE(plain.out.ends_with("RLOAD output 0 50\n.op\n.end\n")) << plain.out;
}

TEST(CalcPadTypes, RealisedFromTheSeriesNeverWorseThanTheNearestValues) {
    for (engine::NetworkPadType type : {engine::NetworkPadType::bridgedTee, engine::NetworkPadType::hPad,
                                        engine::NetworkPadType::lPad, engine::NetworkPadType::splitter}) {
        calc::NetworkRequest request;
        request.type = type;
        request.sourceOhms = 50;
        request.loadOhms =
            type == engine::NetworkPadType::bridgedTee || type == engine::NetworkPadType::splitter ? 50 : 300;
        request.attenuationDb = 13;
        request.series = engine::StandardSeries::e12;
        request.pair = true;
        const calc::NetworkReport report = calc::calculateNetwork(request);
        ASSERT_EQ(report.fault, engine::Fault::none);
        ASSERT_TRUE(report.realised);
        std::vector<double> nearest;
        for (double ideal : report.design.values)
            nearest.push_back(static_cast<double>(engine::nearestSeriesValue(engine::StandardSeries::e12, ideal)));
        const calc::NetworkFigures plain = calc::networkFigures(report.network, nearest, 1);
        const calc::NetworkFigures& built = report.realised->figures;
        const double target = report.design.attenuationDb;
        EXPECT_LE(std::fabs(built.attenuationDb - target), std::fabs(plain.attenuationDb - target) + 1e-12);
        EXPECT_GE(std::min(built.input.match.returnLossDb, built.output.match.returnLossDb),
                  std::min(plain.input.match.returnLossDb, plain.output.match.returnLossDb) - 1e-12);
        for (const calc::RealisedResistor& part : report.realised->parts) {
            EXPECT_NEAR(static_cast<double>(engine::nearestSeriesValue(engine::StandardSeries::e12, part.first)),
                        static_cast<double>(part.first), 1e-9);
            if (part.connection != calc::Connection::single) {
                EXPECT_NEAR(static_cast<double>(engine::nearestSeriesValue(engine::StandardSeries::e12, part.second)),
                            static_cast<double>(part.second), 1e-9);
            }
        }
    }
}

// The corners bound every pad whose resistors lie anywhere within the tolerance, each apart; the
// splitter's arms beyond the first output are varied together in the corners.
TEST(CalcPadTypes, ToleranceCornersBoundEveryPadWithin) {
    std::mt19937 random(16);
    for (engine::NetworkPadType type :
         {engine::NetworkPadType::bridgedTee, engine::NetworkPadType::hPad, engine::NetworkPadType::splitter}) {
        calc::NetworkRequest request;
        request.type = type;
        request.attenuationDb = 20;
        request.ways = 5;
        request.tolerancePercent = 5;
        const calc::NetworkReport report = calc::calculateNetwork(request);
        ASSERT_TRUE(report.tolerance);
        const calc::ToleranceRange& range = *report.tolerance;
        EXPECT_LT(range.attenuationDbMin, report.design.attenuationDb);
        EXPECT_GT(range.attenuationDbMax, report.design.attenuationDb);
        engine::Network apart = report.network;
        for (size_t k = 0; k < apart.elements.size(); ++k) apart.elements[k].value = k;
        std::uniform_real_distribution<double> within(0.95, 1.05);
        for (int trial = 0; trial < 300; ++trial) {
            std::vector<double> values;
            for (const engine::NetworkElement& element : report.network.elements)
                values.push_back(report.design.values[element.value] * within(random));
            const calc::NetworkFigures figures = calc::networkFigures(apart, values, 1);
            EXPECT_GE(figures.attenuationDb, range.attenuationDbMin - 1e-9);
            EXPECT_LE(figures.attenuationDb, range.attenuationDbMax + 1e-9);
            EXPECT_GE(figures.input.match.returnLossDb, range.inputReturnLossDbMin - 1e-9);
            EXPECT_GE(figures.output.match.returnLossDb, range.outputReturnLossDbMin - 1e-9);
        }
    }
}

}  // namespace
