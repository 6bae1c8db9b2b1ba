// Pads whose resistors are networks of up to --parts standard parts: --pair is --parts=2 to the
// byte, the joint choice is the best of every set of the candidates, the tolerance range holds
// every corner of every part, and the outputs name every part.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calc/padReport.h"
#include "calc/realisation.h"
#include "engine/resistorNetworks.h"
#include "engine/standardSeries.h"
#include "tests/calcRun.h"
#include "tests/setChoiceChecks.h"

namespace {

using engine::PadType;
using engine::StandardSeries;

TEST(CalcNetworkPads, PairIsTwoPartsAndOnePartIsSingleValues) {
    const std::vector<std::vector<std::string>> designs = {
        {"pad", "pi", "--source=50", "--load=75", "--attenuation=10", "--series=E24", "--tolerance=1"},
        {"pad", "balanced", "--source=600", "--load=150", "--attenuation=20", "--series=E96"},
        {"pad", "bridged-tee", "--impedance=75", "--attenuation=20", "--series=E24", "--frequency=10M"},
        {"splitter", "--impedance=50", "--ways=3", "--series=E12"},
        {"table", "tee", "--impedance=50", "--from=3", "--to=30", "--step=3", "--series=E24"},
    };
    for (const auto& design : designs)
        for (const char* format : {"text", "json", "csv", "spice", "svg"}) {
            if (design[0] == "table" && std::string(format) == "svg") continue;
            SCOPED_TRACE(design[1] + " " + format);
            std::vector<std::string> plain = design, pair = design, two = design, one = design;
            for (auto* arguments : {&plain, &pair, &two, &one}) arguments->push_back(std::string("--format=") + format);
            pair.push_back("--pair");
            two.push_back("--parts=2");
            one.push_back("--parts=1");
            const CalcRun pairRun = runCalcCommand(pair), twoRun = runCalcCommand(two);
            ASSERT_EQ(pairRun.status, 0) << pairRun.err;
            EXPECT_EQ(twoRun.out, pairRun.out);
            EXPECT_EQ(runCalcCommand(one).out, runCalcCommand(plain).out);
        }
}

// The value of a network with the part at each index (in the order of its values' walk) scaled.
double scaledOhms(const engine::ResistorNetwork& network, const std::function<double()>& nextFactor) {
    if (network.joint == engine::Joint::single) return network.ohms * nextFactor();
    double sum = 0;
    for (const engine::ResistorNetwork& branch : network.branches) {
        const double ohms = scaledOhms(branch, nextFactor);
        sum += network.joint == engine::Joint::series ? ohms : 1 / ohms;
    }
    return network.joint == engine::Joint::series ? sum : 1 / sum;
}

calc::PadReport designed(PadType type, double zs, double zl, double db, StandardSeries series, int parts) {
    calc::PadRequest request;
    request.type = type;
    request.sourceOhms = zs;
    request.loadOhms = zl;
    request.attenuationDb = db;
    request.series = series;
    request.parts = parts;
    return calc::calculatePad(request);
}

// Every part a value of the series, at most `parts` of them, making the value realised; and no set
// of the candidates better on both measures, none with less error that matches as well as the
// nearest values.
TEST(CalcNetworkPads, ChoiceIsTheBestOfEverySetOfTheNetworkCandidates) {
    constexpr double rounding = 1e-9;
    struct Case {
        PadType type;
        double zs, zl, db;
        StandardSeries series;
        int parts;
    };
    const Case cases[] = {{PadType::pi, 50, 50, 6, StandardSeries::e12, 3},
                          {PadType::tee, 50, 75, 10, StandardSeries::e24, 4},
                          {PadType::balanced, 600, 150, 20, StandardSeries::e6, 4},
                          {PadType::pi, 50, 150, 90.185, StandardSeries::e24, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.db) + " dB, parts " + std::to_string(c.parts));
        const calc::PadReport report = designed(c.type, c.zs, c.zl, c.db, c.series, c.parts);
        ASSERT_EQ(report.fault, engine::Fault::none);
        ASSERT_TRUE(report.realised);
        const calc::Realisation& r = *report.realised;
        const double made[3] = {r.resistors.r1, r.resistors.r2, r.resistors.r3};
        for (size_t k = 0; k < 3; ++k) {
            const engine::ResistorNetwork network = calc::networkOf(r.parts[k]);
            EXPECT_LE(engine::networkPartCount(network), c.parts);
            for (double value : engine::networkValues(network)) EXPECT_TRUE(engine::isSeriesValue(c.series, value));
            EXPECT_NEAR(scaledOhms(network, [] { return 1.0; }), made[k], made[k] * 1e-12);
        }
        const calc::RealisationQuality chosen = calc::realisationQuality(r.built, report.attenuationDb);
        const engine::PadCircuit circuit{c.type, c.zs, c.zl, {}, 1};
        const engine::PadResistors& ideal = report.resistors;
        const double nearestReturnLoss = nearestValuesReturnLoss(circuit, c.series, ideal, report.attenuationDb);
        EXPECT_GE(chosen.worseReturnLossDb, nearestReturnLoss);
        const std::optional<engine::NetworkSearch> search = calc::padNetworkSearch(c.series, c.parts);
        ASSERT_TRUE(search);
        std::array<std::vector<calc::RealisedResistor>, 3> candidates;
        const std::array<double, 3> ideals{ideal.r1, ideal.r2, ideal.r3};
        for (size_t k = 0; k < 3; ++k) {
            candidates[k] =
                calc::networkRealisationCandidates(c.series, *search, ideals[k], c.parts, calc::padSingleCandidates);
            EXPECT_GE(candidates[k].size(), calc::padSingleCandidates + calc::networkCandidates);
        }
        expectNoSetOfTheCandidatesIsBetter(circuit, candidates, chosen, nearestReturnLoss, report.attenuationDb,
                                           rounding);
    }
}

// Each part of each network at either end of the tolerance, all 2^(parts) corners tried: the
// range printed holds them all and is reached by them.
TEST(CalcNetworkPads, ToleranceRangeIsThatOfEveryCornerOfEveryPart) {
    for (PadType type : {PadType::tee, PadType::pi}) {
        calc::PadRequest request;
        request.type = type;
        request.sourceOhms = 50;
        request.loadOhms = 75;
        request.attenuationDb = 12;
        request.series = StandardSeries::e12;
        request.parts = 4;
        request.tolerancePercent = 2;
        const calc::PadReport report = calc::calculatePad(request);
        ASSERT_TRUE(report.realised && report.tolerance);
        std::vector<engine::ResistorNetwork> networks;
        int parts = 0;
        for (const calc::RealisedResistor& part : report.realised->parts) {
            networks.push_back(calc::networkOf(part));
            parts += engine::networkPartCount(networks.back());
        }
        ASSERT_GE(parts, 7);
        constexpr double unbounded = std::numeric_limits<double>::infinity();
        double least = unbounded, most = -unbounded, inputLoss = unbounded, outputLoss = unbounded;
        for (uint32_t corner = 0; corner < (1u << parts); ++corner) {
            int bit = 0;
            auto factor = [&] { return (corner >> bit++ & 1) != 0 ? 1.02 : 0.98; };
            engine::PadCircuit circuit{type, 50, 75, {}, 1};
            circuit.resistors.r1 = scaledOhms(networks[0], factor);
            circuit.resistors.r2 = scaledOhms(networks[1], factor);
            circuit.resistors.r3 = scaledOhms(networks[2], factor);
            const calc::BuiltPad built = calc::buildPad(circuit);
            least = std::min(least, built.analysis.attenuationDb);
            most = std::max(most, built.analysis.attenuationDb);
            inputLoss = std::min(inputLoss, built.input.match.returnLossDb);
            outputLoss = std::min(outputLoss, built.output.match.returnLossDb);
        }
        const calc::ToleranceRange& range = *report.tolerance;
        EXPECT_NEAR(range.attenuationDbMin, least, 1e-9);
        EXPECT_NEAR(range.attenuationDbMax, most, 1e-9);
        EXPECT_NEAR(range.inputReturnLossDbMin, inputLoss, 1e-9);
        EXPECT_NEAR(range.outputReturnLossDbMin, outputLoss, 1e-9);
    }
}

// The text, the JSON, the SVG and the Touchstone comments give each resistor's formula; the
// netlist has one resistor for each part.
TEST(CalcNetworkPads, OutputsNameEveryPart) {
    const std::vector<std::string> design{"pad",          "tee",       "--impedance=50", "--attenuation=10",
                                          "--series=E12", "--parts=4", "--frequency=10M"};
    auto run = [&](const char* format) {
        std::vector<std::string> arguments = design;
        arguments.push_back(std::string("--format=") + format);
        const CalcRun result = runCalcCommand(arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    };
    const auto row = csvRows(run("csv")).at(0);
    const std::string text = run("text"), json = run("json"), svg = run("svg"), spice = run("spice"),
                      touchstone = run("touchstone");
    size_t parts = 0;
    for (const char* name : {"R1", "R2", "R3"}) {
        const std::string formula = row.at(std::string("realised_parts_") + name + "_network");
        const std::string values = row.at(std::string("realised_parts_") + name + "_values");
        parts += static_cast<size_t>(std::count(values.begin(), values.end(), ';')) + 1;
        EXPECT_NE(text.find(formula), std::string::npos) << formula;
        EXPECT_NE(json.find("\"network\":\"" + formula + "\""), std::string::npos) << formula;
        EXPECT_NE(svg.find(">" + formula + "<"), std::string::npos) << formula;
        EXPECT_NE(touchstone.find(std::string("! ") + name + ": "), std::string::npos) << name;
    }
    EXPECT_GT(parts, 3u);
    size_t resistors = 0;
    for (const std::string& line : CalcRun{0, spice, ""}.lines())
        if (line.starts_with("R") && !line.starts_with("RSOURCE") && !line.starts_with("RLOAD")) ++resistors;
    EXPECT_EQ(resistors, parts);
}

// Every join inside a resistor's parts is a node R1_join1, R1_join2, … of that resistor, counted
// from 1, whether it has two parts or more, in one circuit or in the circuits of a table.
TEST(CalcNetworkPads, NetlistNamesEveryJoinAsDocumented) {
    const std::vector<std::vector<std::string>> designs = {
        {"pad", "pi", "--source=50", "--load=75", "--attenuation=10"},
        {"pad", "balanced", "--impedance=600", "--attenuation=20"},
        {"pad", "bridged-tee", "--impedance=50", "--attenuation=20", "--lead-inductance=2n", "--frequency=1G"},
        {"splitter", "--impedance=50", "--ways=3"},
        {"table", "tee", "--impedance=50", "--from=1", "--to=40", "--step=3"},
    };
    const std::regex join("(R[0-9]+)_join([0-9]+)(_[0-9]+)?");
    size_t joins = 0;
    for (const auto& design : designs)
        for (const char* parts : {"--pair", "--parts=3", "--parts=4"}) {
            std::vector<std::string> arguments = design;
            arguments.insert(arguments.end(), {"--series=E12", parts, "--format=spice"});
            SCOPED_TRACE(design[1] + " " + parts);
            const CalcRun run = runCalcCommand(arguments);
            ASSERT_EQ(run.status, 0) << run.err;
            std::map<std::string, std::set<int>> numbers;  // by resistor and circuit
            for (const std::string& line : run.lines()) {
                std::istringstream words(line);
                std::string element, from, to;
                words >> element >> from >> to;
                if (!line.starts_with("R") || element.starts_with("RSOURCE") || element.starts_with("RLOAD")) continue;
                for (const std::string& node : {from, to}) {
                    if (node.find("_join") == std::string::npos) continue;
                    std::smatch match;
                    ASSERT_TRUE(std::regex_match(node, match, join)) << line;
                    EXPECT_TRUE(element.starts_with(match[1].str())) << line;
                    numbers[match[1].str() + match[3].str()].insert(std::stoi(match[2].str()));
                }
            }
            for (const auto& [resistor, found] : numbers) {
                EXPECT_EQ(*found.begin(), 1) << resistor;
                EXPECT_EQ(*found.rbegin(), static_cast<int>(found.size())) << resistor;
                joins += found.size();
            }
        }
    EXPECT_GT(joins, 20u);
}

// A table's rows share what the realisation searched for: each row is still the pad of its
// attenuation designed alone, for pads whose resistors repeat (R1 and R3 between equal
// impedances) and pads whose resistors all differ.
TEST(CalcNetworkPads, TableRowsAreThePadsDesignedAlone) {
    for (const char* impedances : {"--load=50", "--load=75"})
        for (const char* parts : {"--pair", "--parts=3", "--parts=4"}) {
            SCOPED_TRACE(std::string(impedances) + " " + parts);
            const std::vector<std::string> common{"--source=50", impedances, "--series=E12", parts, "--format=json"};
            std::vector<std::string> table{"table", "pi", "--from=6", "--to=12", "--step=3"};
            table.insert(table.end(), common.begin(), common.end());
            const CalcRun rows = runCalcCommand(table);
            ASSERT_EQ(rows.status, 0) << rows.err;
            for (const char* db : {"6", "9", "12"}) {
                std::vector<std::string> pad{"pad", "pi", std::string("--attenuation=") + db};
                pad.insert(pad.end(), common.begin(), common.end());
                const CalcRun alone = runCalcCommand(pad);
                ASSERT_EQ(alone.status, 0) << alone.err;
                EXPECT_NE(rows.out.find(alone.out.substr(0, alone.out.size() - 1)), std::string::npos) << db;
            }
        }
}

TEST(CalcNetworkPads, PartsOptionIsCheckedAsPairIs) {
    struct Case {
        std::vector<std::string> extra;
        const char* message;
    };
    const Case cases[] = {
        {{"--parts=3"},
         "mirdanox calc: --parts: needs --series, the series to take values from, or --stock, the parts on hand\n"},
        {{"--series=E12", "--parts=5"}, "mirdanox calc: --parts: accepts a whole number of parts from 1 to 4\n"},
        {{"--series=E12", "--parts=0"}, "mirdanox calc: --parts: accepts a whole number of parts from 1 to 4\n"},
        {{"--series=E12", "--pair", "--parts=3"},
         "mirdanox calc: --pair and --parts: contradictory; --pair is --parts=2\n"},
    };
    for (const Case& c : cases)
        for (std::vector<std::string> arguments :
             {std::vector<std::string>{"pad", "pi", "--impedance=50", "--attenuation=10"},
              std::vector<std::string>{"splitter", "--impedance=50"},
              std::vector<std::string>{"table", "pi", "--impedance=50", "--from=1", "--to=2", "--step=1"}}) {
            arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
            const CalcRun run = runCalcCommand(arguments);
            EXPECT_EQ(run.status, 64);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, c.message) << arguments[0];
        }
}

}  // namespace
