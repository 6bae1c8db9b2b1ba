// Standard-value realisation and tolerance: every value belongs to its series, the joint choice is
// never worse than the nearest value for each resistor, the pair search finds what an exhaustive
// search finds, and the tolerance range holds every pad within it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "calc/padReport.h"
#include "calc/realisation.h"
#include "calc/tolerance.h"
#include "engine/standardSeries.h"
#include "tests/calcRun.h"
#include "tests/setChoiceChecks.h"

namespace {

using engine::PadType;
using engine::StandardSeries;

struct Design {
    PadType type;
    double sourceOhms, loadOhms, attenuationDb;
};

std::vector<Design> designTable() {
    std::vector<Design> designs;
    for (PadType type : {PadType::pi, PadType::tee, PadType::balanced})
        for (auto [zs, zl] : {std::pair{50.0, 50.0}, std::pair{50.0, 75.0}, std::pair{600.0, 150.0}})
            for (double db : {1.0, 3.0, 6.0, 10.0, 20.0, 40.0, 70.0}) designs.push_back({type, zs, zl, db});
    return designs;
}

calc::PadReport designed(const Design& d, StandardSeries series, bool pair) {
    calc::PadRequest request;
    request.type = d.type;
    request.sourceOhms = d.sourceOhms;
    request.loadOhms = d.loadOhms;
    request.attenuationDb = d.attenuationDb;
    request.series = series;
    request.pair = pair;
    return calc::calculatePad(request);
}

TEST(CalcRealisation, JointChoiceIsNeverWorseThanTheNearestValues) {
    int improved = 0, designs = 0;
    for (StandardSeries series : engine::allStandardSeries)
        for (bool pair : {false, true})
            for (const Design& d : designTable()) {
                SCOPED_TRACE(std::to_string(static_cast<int>(d.type)) + " " + std::to_string(d.sourceOhms) + "/" +
                             std::to_string(d.loadOhms) + " " + std::to_string(d.attenuationDb) + " dB " +
                             std::string(engine::seriesName(series)) + (pair ? " pair" : ""));
                calc::PadReport report = designed(d, series, pair);
                ASSERT_EQ(report.fault, engine::Fault::none);
                ASSERT_TRUE(report.realised);
                const calc::Realisation& r = *report.realised;
                const double made[3] = {r.resistors.r1, r.resistors.r2, r.resistors.r3};
                for (size_t k = 0; k < 3; ++k) {
                    const calc::RealisedResistor& part = r.parts[k];
                    EXPECT_TRUE(engine::isSeriesValue(series, part.first));
                    long double value = part.first;
                    if (part.connection != calc::Connection::single) {
                        EXPECT_TRUE(pair);
                        EXPECT_TRUE(engine::isSeriesValue(series, part.second));
                        value = part.connection == calc::Connection::series
                                    ? part.first + part.second
                                    : part.first * part.second / (part.first + part.second);
                    }
                    EXPECT_NEAR(made[k], static_cast<double>(value), made[k] * 1e-12);
                }
                // The built figures are the analysis of the values built.
                engine::PadCircuit circuit{d.type, d.sourceOhms, d.loadOhms, r.resistors, 1};
                const calc::BuiltPad again = calc::buildPad(circuit);
                EXPECT_EQ(again.analysis.attenuationDb, r.built.analysis.attenuationDb);
                EXPECT_EQ(again.input.match.returnLossDb, r.built.input.match.returnLossDb);

                // The nearest value of each resistor, found here on its own.
                const engine::PadResistors& ideal = report.resistors;
                circuit.resistors = {static_cast<double>(engine::nearestSeriesValue(series, ideal.r1)),
                                     static_cast<double>(engine::nearestSeriesValue(series, ideal.r2)),
                                     static_cast<double>(engine::nearestSeriesValue(series, ideal.r3))};
                const calc::BuiltPad nearest = calc::buildPad(circuit);
                const calc::RealisationQuality chosen = calc::realisationQuality(r.built, report.attenuationDb);
                const calc::RealisationQuality simple = calc::realisationQuality(nearest, report.attenuationDb);
                EXPECT_LE(chosen.attenuationErrorDb, simple.attenuationErrorDb);
                EXPECT_GE(chosen.worseReturnLossDb, simple.worseReturnLossDb);
                ++designs;
                improved += chosen.attenuationErrorDb < simple.attenuationErrorDb ||
                            chosen.worseReturnLossDb > simple.worseReturnLossDb;
            }
    // The search is worth its time: most sets improve on the nearest values.
    EXPECT_GT(improved, designs / 2) << improved << " of " << designs;
}

// No set of the candidates is better on both measures than the one chosen, and of the sets that
// match no worse than the nearest values none has less attenuation error: found by trying them all.
TEST(CalcRealisation, ChoiceIsTheBestOfEverySetOfTheCandidates) {
    constexpr double rounding = 1e-9;  // dB: the quick figures that order the sets against the full ones
    const Design designs[] = {{PadType::pi, 50, 50, 6},          {PadType::tee, 50, 75, 10},
                              {PadType::balanced, 600, 150, 20}, {PadType::pi, 50, 150, 90.185},
                              {PadType::tee, 10000, 1, 126},     {PadType::pi, 75, 75, 0.5}};
    for (StandardSeries series : {StandardSeries::e12, StandardSeries::e24, StandardSeries::e96})
        for (bool pair : {false, true})
            for (const Design& d : designs) {
                SCOPED_TRACE(std::to_string(static_cast<int>(d.type)) + " " + std::to_string(d.attenuationDb) + " " +
                             std::string(engine::seriesName(series)) + (pair ? " pair" : ""));
                const calc::PadReport report = designed(d, series, pair);
                ASSERT_TRUE(report.realised);
                const calc::RealisationQuality chosen =
                    calc::realisationQuality(report.realised->built, report.attenuationDb);
                const engine::PadCircuit circuit{d.type, d.sourceOhms, d.loadOhms, {}, 1};
                const engine::PadResistors& ideal = report.resistors;
                const double nearestReturnLoss = nearestValuesReturnLoss(circuit, series, ideal, report.attenuationDb);
                const size_t k = pair ? calc::pairCandidates : calc::padSingleCandidates;
                const std::array<std::vector<calc::RealisedResistor>, 3> candidates{
                    documentedCandidates(series, ideal.r1, pair, k), documentedCandidates(series, ideal.r2, pair, k),
                    documentedCandidates(series, ideal.r3, pair, k)};
                const std::array<double, 3> ideals{ideal.r1, ideal.r2, ideal.r3};
                for (size_t r = 0; r < 3; ++r)
                    EXPECT_TRUE(amongCandidates(report.realised->parts[r], candidates[r], series, ideals[r])) << r;
                expectNoSetOfTheCandidatesIsBetter(circuit, candidates, chosen, nearestReturnLoss, report.attenuationDb,
                                                   rounding);
                EXPECT_GE(chosen.worseReturnLossDb, nearestReturnLoss);
            }
}

// Designs where the nearest values in ohms, or sets weighed by a sum of both measures, fell short
// of sets an exhaustive search found.
TEST(CalcRealisation, ChoiceMeetsTheSetsAnExhaustiveSearchFound) {
    struct Case {
        std::vector<std::string> arguments;
        double mostErrorDb, leastReturnLossDb;  // of the better set found
        std::map<std::string, std::string> values;
    };
    const Case cases[] = {
        {{"pad", "bridged-tee", "--impedance=10000", "--attenuation=5.523", "--series=E24"},
         0.05665,
         91.2,
         {{"R1", "8200"}, {"R2", "12000"}, {"R3", "8200"}, {"R4", "10000"}}},
        {{"splitter", "--impedance=600", "--ways=4", "--series=E12"}, 0.164, 30.37, {}},
        // The least error now, the match no worse than the nearest values' (82 Ohm arms).
        {{"pad", "bridged-tee", "--impedance=75", "--attenuation=74.298", "--series=E12", "--pair"}, 0.0005, 21, {}},
        {{"pad", "pi", "--source=50", "--load=150", "--attenuation=90.185", "--series=E24"}, 1, 0, {{"R2", "1500000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1] + " " + c.arguments[2]);
        const CalcRun run = runCalcCommand(withFormat(c.arguments, "csv"));
        ASSERT_EQ(run.status, 0) << run.err;
        const auto row = csvRows(run.out).at(0);
        const double target = std::stod(row.contains("loss_db") ? row.at("loss_db") : row.at("attenuation_db"));
        EXPECT_LE(std::fabs(std::stod(row.at("realised_attenuation_db")) - target), c.mostErrorDb);
        for (const char* port : {"realised_input_return_loss_db", "realised_output_return_loss_db"})
            EXPECT_GE(std::stod(row.at(port)), c.leastReturnLossDb) << port;
        for (const auto& [name, ohms] : c.values) EXPECT_EQ(row.at("realised_resistors_" + name), ohms) << name;
    }
}

constexpr int searchedDecades = 4;

// Every pair of values of the series within four decades either side of the ideal, in parallel
// and in series, and every single value.
long double exhaustiveBestError(StandardSeries series, long double ideal) {
    std::vector<long double> values;
    const int count = static_cast<int>(engine::seriesDecade(series).size());
    const int centre = engine::seriesStepAtOrBelow(series, ideal);
    for (int step = centre - searchedDecades * count; step <= centre + searchedDecades * count; ++step)
        values.push_back(engine::seriesStepValue(series, step));
    long double best = INFINITY;
    for (long double a : values) {
        best = std::min(best, std::fabs(a - ideal));
        for (long double b : values) {
            best = std::min(best, std::fabs(a + b - ideal));
            best = std::min(best, std::fabs(a * b / (a + b) - ideal));
        }
    }
    return best;
}

TEST(CalcRealisation, PairSearchFindsTheExhaustiveBest) {
    for (StandardSeries series : {StandardSeries::e12, StandardSeries::e24, StandardSeries::e96})
        for (long double ideal : {61.11L, 247.5L, 0.01928L, 194.5e3L, 86.54L, 43.33L, 8.55L, 1000.0L}) {
            SCOPED_TRACE(std::string(engine::seriesName(series)) + " " + std::to_string(static_cast<double>(ideal)));
            const auto found = calc::realisationCandidates(series, ideal, true, 1);
            ASSERT_EQ(found.size(), 1u);
            const long double error = std::fabs(found[0].ohms - ideal);
            const long double exhaustive = exhaustiveBestError(series, ideal);
            // Never worse; and just as good when its parts lie within the searched decades.
            EXPECT_LE(static_cast<double>(error), static_cast<double>(exhaustive) * (1 + 1e-12));
            const long double window = std::pow(10.0L, searchedDecades);
            if (found[0].second < ideal * window) {
                EXPECT_NEAR(static_cast<double>(error), static_cast<double>(exhaustive),
                            static_cast<double>(ideal) * 1e-15);
            }
        }
}

TEST(CalcTolerance, RangeHoldsEveryPadWithinIt) {
    for (PadType type : {PadType::pi, PadType::tee, PadType::balanced}) {
        SCOPED_TRACE(static_cast<int>(type));
        calc::PadRequest request;
        request.type = type;
        request.sourceOhms = 50;
        request.loadOhms = 75;
        request.attenuationDb = 12;
        request.tolerancePercent = 5;
        const calc::PadReport report = calc::calculatePad(request);
        ASSERT_TRUE(report.tolerance);
        const calc::ToleranceRange& range = *report.tolerance;
        EXPECT_LT(range.attenuationDbMin, 12);
        EXPECT_GT(range.attenuationDbMax, 12);
        // Points inside the range (every resistor at -5 %, 0 or +5 %) lie within the corners' figures.
        for (int point = 0; point < 27; ++point) {
            // The point's three base-3 digits, each -1, 0 or +1.
            const int step[3] = {point % 3 - 1, point / 3 % 3 - 1, point / 9 - 1};
            const double f[3] = {1 + 0.05 * step[0], 1 + 0.05 * step[1], 1 + 0.05 * step[2]};
            engine::PadCircuit circuit{
                type, 50, 75, {report.resistors.r1 * f[0], report.resistors.r2 * f[1], report.resistors.r3 * f[2]}, 1};
            const calc::BuiltPad built = calc::buildPad(circuit);
            EXPECT_GE(built.analysis.attenuationDb, range.attenuationDbMin - 1e-12);
            EXPECT_LE(built.analysis.attenuationDb, range.attenuationDbMax + 1e-12);
            EXPECT_GE(built.input.match.returnLossDb, range.inputReturnLossDbMin - 1e-9);
            EXPECT_GE(built.output.match.returnLossDb, range.outputReturnLossDbMin - 1e-9);
            EXPECT_LE(built.input.match.vswr, range.inputVswrMax + 1e-12);
        }
        // At 5 % the worst match is far from perfect; the corners hold a real mismatch.
        EXPECT_LT(range.inputReturnLossDbMin, 40);
        EXPECT_GT(range.inputVswrMax, 1.01);
    }
}

}  // namespace

namespace {

// The ohms of each value a formula names ("47 Ω + (270 Ω || 2.7 kΩ)"), ascending.
std::vector<double> formulaValues(const std::string& formula) {
    std::vector<double> values;
    const std::regex value("([0-9.]+) ([kMG]?)Ω");
    for (auto it = std::sregex_iterator(formula.begin(), formula.end(), value); it != std::sregex_iterator(); ++it) {
        const std::string prefix = (*it)[2];
        values.push_back(std::stod((*it)[1]) * (prefix == "k" ? 1e3 : prefix == "M" ? 1e6 : prefix == "G" ? 1e9 : 1));
    }
    std::sort(values.begin(), values.end());
    return values;
}

// A table's text names the parts chosen for each resistor of each row as its CSV gives them: the
// same values and, for networks of three or four, the same formula.
TEST(CalcRealisation, TableTextGivesThePartsItsCsvGives) {
    const std::vector<std::vector<std::string>> tables = {
        {"table", "tee", "--impedance=50", "--from=3", "--to=9", "--step=3", "--series=E12"},
        {"table", "pi", "--source=50", "--load=75", "--from=6", "--to=30", "--step=8", "--series=E24", "--pair"},
        {"table", "balanced", "--impedance=600", "--from=3", "--to=6", "--step=3", "--series=E12", "--parts=3",
         "--tolerance=1", "--package=auto"},
        {"table", "pi", "--impedance=50", "--from=10", "--to=20", "--step=10", "--series=E6", "--parts=4",
         "--source-power=10"},
    };
    for (const auto& table : tables) {
        SCOPED_TRACE(table[1] + " " + table.back());
        const CalcRun text = runCalcCommand(table), csv = runCalcCommand(withFormat(table, "csv"));
        ASSERT_EQ(text.status, 0) << text.err;
        std::vector<std::map<std::string, std::string>> designs;
        for (const auto& row : csvRows(csv.out))
            if (row.count("stress_part") == 0 || row.at("stress_part") == "R1" || row.at("stress_part") == "R1A")
                designs.push_back(row);
        const std::vector<std::string> lines = text.lines();
        ASSERT_EQ(lines.size(), designs.size() + 2);
        EXPECT_TRUE(lines[1].ends_with("   Parts")) << lines[1];
        for (size_t k = 0; k < designs.size(); ++k) {
            const std::string& line = lines[k + 2];
            SCOPED_TRACE(line);
            const std::string names = table[1] == "balanced" ? "R1 R2 R3 R4" : "R1 R2 R3";
            std::istringstream resistors(names);
            size_t at = line.find("   R1 ");
            ASSERT_NE(at, std::string::npos);
            std::string cells = line.substr(at + 3) + "; ";
            for (std::string name; resistors >> name;) {
                ASSERT_TRUE(cells.starts_with(name + " ")) << cells;
                const size_t end = cells.find("; ");
                const std::string formula = cells.substr(name.size() + 1, end - name.size() - 1);
                cells.erase(0, end + 2);
                const std::string key = "realised_parts_" + name + "_";
                std::vector<double> values;
                std::istringstream list(designs[k].at(key + "values"));
                for (std::string value; std::getline(list, value, ';');) values.push_back(std::stod(value));
                EXPECT_EQ(formulaValues(formula), values) << name;
                if (designs[k].count(key + "network") != 0) {
                    EXPECT_EQ(formula, designs[k].at(key + "network")) << name;
                }
            }
            EXPECT_EQ(cells, "");
        }
    }
}

}  // namespace
