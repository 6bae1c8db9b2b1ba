// Pads from the parts on hand (--stock): a stock of a whole series builds what the series builds;
// the choice from a small stock is the best a search over every set of its parts finds, written
// here apart from the program; no value is used more often than the stock holds it, networks and
// resistors made alike included; and a stock that cannot be read or is malformed is an error of
// one line.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <sstream>

#include "engine/standardSeries.h"
#include "tests/calcRun.h"
#include "tests/tempDirectory.h"

namespace {

std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// A stock of every value of E24 from `lowest` to `highest` ohms, 1000 of each.
std::string wholeSeries(long double lowest, long double highest) {
    std::string text = "value,count\n";
    for (double ohms : engine::seriesValuesBetween(engine::StandardSeries::e24, lowest, highest)) {
        char line[64];
        std::snprintf(line, sizeof line, "%.6g,1000\n", ohms);
        text += line;
    }
    return text;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// The series' pairs reach below 10 mΩ and above 100 GΩ, no stock does; its networks of three and
// four parts are made of the values from 1 Ω to 10 MΩ. The designs here need neither end. Each
// design is a test of its own, so that they run side by side.
const std::vector<std::vector<std::string>> wholeSeriesDesigns = {
    {"pad", "pi", "--impedance=50", "--attenuation=20"},
    {"pad", "tee", "--source=50", "--load=75", "--attenuation=10"},
    {"pad", "balanced", "--impedance=600", "--attenuation=6"},
    {"pad", "bridged-tee", "--impedance=50", "--attenuation=15"},
    {"pad", "h-pad", "--source=50", "--load=75", "--attenuation=12"},
    {"pad", "l-pad", "--source=50", "--load=75"},
    {"splitter", "--impedance=50", "--ways=3"},
    {"table", "pi", "--impedance=50", "--from=1", "--to=18", "--step=1"},
};

class StockOfAWholeSeries : public testing::TestWithParam<size_t> {};

TEST_P(StockOfAWholeSeries, BuildsWhatTheSeriesBuilds) {
    TempDirectory directory;
    directory.write("wide.csv", wholeSeries(0.01, 100e9));
    directory.write("networks.csv", wholeSeries(1, 10e6));
    const std::vector<std::string>& design = wholeSeriesDesigns[GetParam()];
    for (int parts = 1; parts <= 4; ++parts)
        for (const char* format : {"json", "text"}) {
            const std::string file = parts <= 2 ? "wide.csv" : "networks.csv";
            const std::vector<std::string> common = {"--parts=" + std::to_string(parts), "--stress", "--tolerance=1",
                                                     std::string("--format=") + format};
            const CalcRun series = runCalcCommand(with(with(design, {"--series=E24"}), common));
            const CalcRun stock = runCalcCommand(with(with(design, {"--stock=" + file}), common));
            ASSERT_EQ(series.status, 0) << series.err;
            ASSERT_EQ(stock.status, 0) << stock.err;
            const std::string asSeries =
                replaced(replaced(stock.out, "\"stock\":\"" + file + "\"", "\"series\":\"E24\""),
                         "the stock in " + file, "E24 values");
            EXPECT_EQ(asSeries, series.out) << design[0] << " " << design[1] << " --parts=" << parts << " " << format;
        }
}

INSTANTIATE_TEST_SUITE_P(CalcStock, StockOfAWholeSeries, testing::Range<size_t>(0, wholeSeriesDesigns.size()));

TEST(CalcStock, AStockOfAWholeSeriesCombinesAsTheSeries) {
    TempDirectory directory;
    directory.write("networks.csv", wholeSeries(1, 10e6));
    const CalcRun series = runCalcCommand({"combine", "--target=17.615", "--series=E24"});
    const CalcRun stock = runCalcCommand({"combine", "--target=17.615", "--stock=networks.csv"});
    ASSERT_EQ(stock.status, 0) << stock.err;
    EXPECT_EQ(replaced(stock.out, "the stock in networks.csv", "E24"), series.out);
}

// A pad's figures, worked out here by chain matrices, apart from the program's analysis.
struct Figures {
    double attenuationDb = 0, rho = 0;
};

Figures padFigures(const std::string& type, double zs, double zl, double r1, double r2, double r3) {
    // [a b; c d] of the pad, from its shunt and series elements.
    double a = 1, b = 0, c = 0, d = 1;
    auto series = [&](double z) {
        b = a * z + b;
        d = c * z + d;
    };
    auto shunt = [&](double r) {
        a = a + b / r;
        c = c + d / r;
    };
    if (type == "tee") {
        series(r1);
        shunt(r2);
        series(r3);
    } else {
        shunt(r1);
        series(type == "balanced" ? 2 * r2 : r2);  // the balanced pad's R2 and R4, one in each leg
        shunt(r3);
    }
    const double zin = (a * zl + b) / (c * zl + d), zout = (d * zs + b) / (c * zs + a);
    const double ratio = (a * zl + b + c * zs * zl + d * zs) / (2 * std::sqrt(zs * zl));
    const double rho = std::max(std::fabs(zin - zs) / (zin + zs), std::fabs(zout - zl) / (zout + zl));
    return {20 * std::log10(std::fabs(ratio)), rho};
}

struct Way {
    double ohms = 0;
    std::vector<size_t> values;  // indexes into the stock, as often as used
};

// Every single value and every pair of two: in parallel both above the ideal, in series both below.
std::vector<Way> waysOf(const std::vector<double>& values, double ideal, bool pairs) {
    std::vector<Way> ways;
    for (size_t i = 0; i < values.size(); ++i) ways.push_back({values[i], {i}});
    if (!pairs) return ways;
    for (size_t i = 0; i < values.size(); ++i)
        for (size_t j = i; j < values.size(); ++j) {
            if (values[i] > ideal * (1 + 1e-9) && values[j] > ideal * (1 + 1e-9))
                ways.push_back({values[i] * values[j] / (values[i] + values[j]), {i, j}});
            if (values[i] < ideal * (1 - 1e-9) && values[j] < ideal * (1 - 1e-9))
                ways.push_back({values[i] + values[j], {i, j}});
        }
    return ways;
}

struct Choice {
    double errorDb = 0, rho = 0;
    size_t parts = 0;
};

TEST(CalcStock, TheChoiceFromASmallStockIsTheBestOfEverySetItHolds) {
    TempDirectory directory;
    std::mt19937 random(20270103);
    const std::vector<double> e12 = engine::seriesValuesBetween(engine::StandardSeries::e12, 10, 1000);
    struct Design {
        std::string type;
        double zs, zl, db;
    };
    const Design designs[] = {{"pi", 50, 50, 20}, {"tee", 50, 75, 10}, {"balanced", 600, 600, 6}, {"pi", 50, 75, 12}};
    int checked = 0;
    for (int round = 0; round < 12; ++round) {
        std::vector<double> values = e12;
        std::shuffle(values.begin(), values.end(), random);
        values.resize(5 + round % 4);
        std::sort(values.begin(), values.end());
        std::vector<long> counts;
        std::string text = "# a drawer\n";
        for (double ohms : values) {
            counts.push_back(1 + static_cast<long>(random() % 2));
            text += std::to_string(ohms) + "," + std::to_string(counts.back()) + "\n";
        }
        directory.write("small.csv", text);
        for (const Design& design : designs)
            for (int parts = 1; parts <= 2; ++parts) {
                std::vector<std::string> arguments = {"pad",
                                                      design.type,
                                                      "--source=" + std::to_string(design.zs),
                                                      "--load=" + std::to_string(design.zl),
                                                      "--attenuation=" + std::to_string(design.db),
                                                      "--stock=small.csv",
                                                      "--parts=" + std::to_string(parts),
                                                      "--format=csv"};
                const CalcRun run = runCalcCommand(arguments);
                if (run.status == 65) continue;  // too few parts for this pad: see the test of that
                ASSERT_EQ(run.status, 0) << run.err;
                const std::map<std::string, std::string> row = csvRows(run.out).at(0);
                const double ideals[3] = {std::stod(row.at("resistors_R1")), std::stod(row.at("resistors_R2")),
                                          std::stod(row.at("resistors_R3"))};
                const long alike[3] = {1, design.type == "balanced" ? 2 : 1, 1};
                auto fits = [&](const std::vector<const Way*>& set) {
                    std::vector<long> used(values.size(), 0);
                    for (size_t k = 0; k < set.size(); ++k)
                        for (size_t value : set[k]->values) used[value] += alike[k];
                    for (size_t v = 0; v < values.size(); ++v)
                        if (used[v] > counts[v]) return false;
                    return true;
                };
                auto figuresOf = [&](double r1, double r2, double r3) {
                    return padFigures(design.type, design.zs, design.zl, r1, r2, r3);
                };
                // The measure: the nearest values the counts allow, in the order R1, R2, R3 but
                // for the balanced pad's R2 (two resistors) first.
                std::vector<long> left = counts;
                double nearest[3] = {};
                const std::vector<size_t> order =
                    design.type == "balanced" ? std::vector<size_t>{1, 0, 2} : std::vector<size_t>{0, 1, 2};
                for (size_t k : order) {
                    std::optional<size_t> best;
                    auto distance = [&](size_t v) { return std::max(values[v] / ideals[k], ideals[k] / values[v]); };
                    for (size_t v = 0; v < values.size(); ++v)
                        if (left[v] >= alike[k] && (!best || distance(v) <= distance(*best))) best = v;
                    ASSERT_TRUE(best.has_value());
                    left[*best] -= alike[k];
                    nearest[k] = values[*best];
                }
                const Figures reference = figuresOf(nearest[0], nearest[1], nearest[2]);
                Choice best{std::fabs(reference.attenuationDb - design.db), reference.rho, 3};
                const std::vector<Way> ways[3] = {waysOf(values, ideals[0], parts == 2),
                                                  waysOf(values, ideals[1], parts == 2),
                                                  waysOf(values, ideals[2], parts == 2)};
                for (const Way& a : ways[0])
                    for (const Way& b : ways[1])
                        for (const Way& c : ways[2]) {
                            const Figures figures = figuresOf(a.ohms, b.ohms, c.ohms);
                            const Choice choice{std::fabs(figures.attenuationDb - design.db), figures.rho,
                                                a.values.size() + b.values.size() + c.values.size()};
                            if (choice.rho > reference.rho * (1 + 1e-9) || !fits({&a, &b, &c})) continue;
                            if (std::tie(choice.errorDb, choice.rho, choice.parts) <
                                std::tie(best.errorDb, best.rho, best.parts))
                                best = choice;
                        }
                const Figures built =
                    figuresOf(std::stod(row.at("realised_resistors_R1")), std::stod(row.at("realised_resistors_R2")),
                              std::stod(row.at("realised_resistors_R3")));
                EXPECT_NEAR(std::fabs(built.attenuationDb - design.db), best.errorDb, 1e-6)
                    << text << design.type << " --parts=" << parts;
                EXPECT_LE(built.rho, reference.rho * (1 + 1e-6)) << text << design.type;
                ++checked;
            }
    }
    EXPECT_GT(checked, 60);
}

// How many parts of each value a CSV report's realisation takes, over every resistor it lists.
std::map<double, long> partsUsed(const std::map<std::string, std::string>& row) {
    std::map<double, long> used;
    for (const auto& [key, value] : row) {
        if (!key.starts_with("realised_parts_") || !key.ends_with("_values")) continue;
        std::istringstream list(value);
        for (std::string item; std::getline(list, item, ';');) ++used[std::stod(item)];
    }
    return used;
}

TEST(CalcStock, NoValueIsUsedMoreOftenThanTheStockHoldsIt) {
    TempDirectory directory;
    // A Pi pad of 20 dB wants 62 Ω twice: with one in stock, the other end takes another value.
    directory.write("one62.csv", "62,1\n56,4\n68,4\n240,2\n");
    directory.write("two62.csv", "62,2\n56,4\n68,4\n240,2\n");
    const std::vector<std::string> pi = {"pad", "pi", "--impedance=50", "--attenuation=20", "--format=csv"};
    const auto one = csvRows(runCalcCommand(with(pi, {"--stock=one62.csv"})).out).at(0);
    EXPECT_EQ(partsUsed(one)[62], 1);
    EXPECT_EQ(one.at("realised_resistors_R3"), "56");
    const auto two = csvRows(runCalcCommand(with(pi, {"--stock=two62.csv"})).out).at(0);
    EXPECT_EQ(two.at("realised_resistors_R1"), "62");
    EXPECT_EQ(two.at("realised_resistors_R3"), "62");

    // Every pad type, networks of up to four parts drawing on the same counts, and the parts of
    // the resistors made alike (the balanced pad's R4, a splitter's arms, an H-pad's halves).
    std::string text = "value,count,package\n";
    const std::vector<double> e6 = engine::seriesValuesBetween(engine::StandardSeries::e6, 1, 100000);
    std::map<double, long> counts;
    for (size_t k = 0; k < e6.size(); ++k) {
        counts[e6[k]] = 1 + static_cast<long>(k % 3);
        text += std::to_string(e6[k]) + "," + std::to_string(counts[e6[k]]) + ",0805\n";
    }
    directory.write("drawer.csv", text);
    const std::vector<std::vector<std::string>> designs = {
        {"pad", "pi", "--impedance=50", "--attenuation=20"},
        {"pad", "tee", "--source=50", "--load=75", "--attenuation=10"},
        {"pad", "balanced", "--impedance=600", "--attenuation=6"},
        {"pad", "bridged-tee", "--impedance=50", "--attenuation=15"},
        {"pad", "h-pad", "--source=50", "--load=75", "--attenuation=12"},
        {"pad", "l-pad", "--source=50", "--load=75"},
        {"splitter", "--impedance=50", "--ways=3"},
    };
    for (const std::vector<std::string>& design : designs)
        for (int parts = 1; parts <= 4; ++parts) {
            const CalcRun run = runCalcCommand(
                with(design, {"--stock=drawer.csv", "--parts=" + std::to_string(parts), "--format=csv"}));
            ASSERT_EQ(run.status, 0) << run.err;
            for (const auto& [ohms, used] : partsUsed(csvRows(run.out).at(0))) {
                ASSERT_EQ(counts.count(ohms), 1u) << ohms << " is not in stock";
                EXPECT_LE(used, counts[ohms]) << design[1] << " --parts=" << parts << ": " << ohms;
            }
        }
    const CalcRun table = runCalcCommand({"table", "tee", "--impedance=50", "--from=3", "--to=30", "--step=3",
                                          "--stock=drawer.csv", "--parts=3", "--format=csv"});
    ASSERT_EQ(table.status, 0) << table.err;
    for (const auto& row : csvRows(table.out))
        for (const auto& [ohms, used] : partsUsed(row)) EXPECT_LE(used, counts[ohms]) << ohms;

    // combine: each network within the counts; 47 Ω twice at most.
    directory.write("c.csv", "100,1\n47,2\n22,5\n");
    const CalcRun combine = runCalcCommand({"combine", "--target=141", "--stock=c.csv", "--format=csv"});
    ASSERT_EQ(combine.status, 0) << combine.err;
    const auto rows = csvRows(combine.out);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].at("networks_network"), "47 Ω + 100 Ω");
    for (const auto& row : rows) {
        std::map<double, long> used;
        std::istringstream list(row.at("networks_values"));
        for (std::string item; std::getline(list, item, ';');) ++used[std::stod(item)];
        EXPECT_LE(used[47], 2) << row.at("networks_network");
        EXPECT_LE(used[100], 1) << row.at("networks_network");
    }
    EXPECT_NE(rows[2].at("networks_network"), "47 Ω + 47 Ω + 47 Ω");
}

TEST(CalcStock, APartIsCheckedInThePackageItsRowNames) {
    TempDirectory directory;
    // Both ends of the pad are 56 Ω, one stocked in 0402 and one in 2512: the input end, which
    // dissipates the most, takes the 2512.
    directory.write("drawer.csv", "value,count,package\n56,1,0402\n56,1,2512\n240,1\n");
    const CalcRun run = runCalcCommand(
        {"pad", "pi", "--impedance=50", "--attenuation=20", "--stock=drawer.csv", "--package=1206", "--format=csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, std::map<std::string, std::string>> parts;
    for (const auto& row : csvRows(run.out)) parts[row.at("stress_part")] = row;
    EXPECT_EQ(parts["R1"].at("stress_package_name"), "2512");
    EXPECT_EQ(parts["R1"].at("stress_package_from_stock"), "true");
    EXPECT_EQ(parts["R3"].at("stress_package_name"), "0402");
    EXPECT_EQ(parts["R2"].at("stress_package_name"), "1206");  // its row names none
    EXPECT_EQ(parts["R2"].at("stress_package_from_stock"), "false");
    const CalcRun text =
        runCalcCommand({"pad", "pi", "--impedance=50", "--attenuation=20", "--stock=drawer.csv", "--package=1206"});
    EXPECT_NE(text.out.find("°C   0402 of the stock: passes\n"), std::string::npos) << text.out;
    // A table with auto names the package of its most demanding part, the stock's where it names one.
    directory.write("named.csv", "56,10,1206\n240,10,2512\n62,10,1206\n");
    const CalcRun table = runCalcCommand({"table", "pi", "--impedance=50", "--from=19", "--to=20", "--step=1",
                                          "--stock=named.csv", "--package=auto", "--source-power=0.1"});
    ASSERT_EQ(table.status, 0) << table.err;
    // Its column as wide as the table's longest package name, axial-0204.
    EXPECT_NE(table.lines().at(2).find(" mW   2512         R1 62 Ω; "), std::string::npos) << table.out;
}

TEST(CalcStock, AStockThatCannotBeReadOrIsMalformedIsOneLineNamingItsFileAndLine) {
    TempDirectory directory;
    const std::vector<std::string> pi = {"pad", "pi", "--impedance=50", "--attenuation=20"};
    const CalcRun missing = runCalcCommand(with(pi, {"--stock=absent.csv"}));
    EXPECT_EQ(missing.status, 66);
    EXPECT_EQ(missing.err, "mirdanox calc: --stock: cannot read absent.csv: No such file or directory\n");
    struct Case {
        std::string text, error;
    };
    const Case cases[] = {
        {"62,1\n4x7,2\n",
         "s.csv:2: value: accepts a resistance from 10.00 mΩ to 100.0 GΩ, such as 4k7, 0R47 or 1E5, not \"4x7\""},
        {"# comment\n62,1.5\n", "s.csv:2: count: accepts a whole number of parts from 0 to 1000000, not \"1.5\""},
        {"62,-1\n", "s.csv:1: count: accepts a whole number of parts from 0 to 1000000, not \"-1\""},
        {"62\n", "s.csv:1: accepts a value, a count and optionally a package, separated by commas, not 1 fields"},
        {"62,1,0805,x\n",
         "s.csv:1: accepts a value, a count and optionally a package, separated by commas, not 4 fields"},
        {"62,1,\n", "s.csv:1: package: accepts a package name without spaces or quotes, such as 0805, not \"\""},
        {"62,1\n\x01\n", "s.csv:2: a control character"},
        {"value,count\n# none yet\n62,0\n", "s.csv:4: no parts: accepts lines of a value and a count, such as 4k7,10"},
        {"", "s.csv:1: no parts: accepts lines of a value and a count, such as 4k7,10"},
    };
    for (const Case& c : cases) {
        directory.write("s.csv", c.text);
        const CalcRun run = runCalcCommand(with(pi, {"--stock=s.csv"}));
        EXPECT_EQ(run.status, 65) << c.text;
        EXPECT_EQ(run.err, "mirdanox calc: " + c.error + "\n") << c.text;
    }
    // Too few parts for the pad at all, or for a network of the parts asked for.
    directory.write("s.csv", "62,1\n240,1\n");
    const CalcRun few = runCalcCommand(with(pi, {"--stock=s.csv"}));
    EXPECT_EQ(few.status, 65);
    EXPECT_EQ(few.err,
              "mirdanox calc: --stock: s.csv has too few parts to build the pad, even of one part a resistor\n");
    const CalcRun network = runCalcCommand({"combine", "--target=100", "--parts=3", "--stock=s.csv"});
    EXPECT_EQ(network.status, 65);
    EXPECT_EQ(network.err,
              "mirdanox calc combine: --stock: s.csv holds too few parts for a network of the parts asked for\n");
    // A package of the stock that the table has not, when the parts are checked.
    directory.write("s.csv", "62,2\n240,1,0404\n");
    const CalcRun package = runCalcCommand(with(pi, {"--stock=s.csv", "--package=auto"}));
    EXPECT_EQ(package.status, 65);
    EXPECT_TRUE(package.err.starts_with("mirdanox calc: s.csv:2: package: 0404 is not in the table of packages: 0201,"))
        << package.err;
    // --stock takes the place of --series, and --exclude is for a series.
    const CalcRun both = runCalcCommand(with(pi, {"--stock=s.csv", "--series=E24"}));
    EXPECT_EQ(both.status, 64);
    EXPECT_EQ(both.err,
              "mirdanox calc: --series and --stock: contradictory; the parts come from a series or from the stock\n");
    const CalcRun exclude = runCalcCommand({"combine", "--target=100", "--stock=s.csv", "--exclude=62"});
    EXPECT_EQ(exclude.status, 64);
}

TEST(CalcStock, AStockValueOfNoSeriesIsWrittenWithItsDigits) {
    TempDirectory directory;
    directory.write("odd.csv", "17.615,2\n1k7615,2\n4R7,10  # trimmers\n");
    const CalcRun run =
        runCalcCommand({"pad", "tee", "--impedance=50", "--attenuation=3", "--stock=odd.csv", "--parts=2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.lineStarting("Built from"), "Built from the stock in odd.csv");
    EXPECT_NE(run.out.find("  R1               17.61  Ω   17.615 Ω\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  R2               880.8  Ω   1.7615 kΩ || 1.7615 kΩ\n"), std::string::npos) << run.out;
}

TEST(CalcStock, AFileNameOfSeveralLinesStaysOnTheCommentLineOfANetlist) {
    TempDirectory directory;
    directory.write("a\nb.csv", "62,2\n240,1\n");
    const CalcRun run =
        runCalcCommand({"pad", "pi", "--impedance=50", "--attenuation=20", "--stock=a\nb.csv", "--format=spice"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const std::string& line : run.lines()) EXPECT_NE(line, "b.csv, designed for 20 dB") << run.out;
    EXPECT_NE(run.out.find("* built from the stock in a?b.csv, designed for "), std::string::npos) << run.out;
}

}  // namespace
