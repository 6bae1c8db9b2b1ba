// The stress on every part against ngspice: each part's dissipation and voltage as --stress prints
// them are those of the operating point of the netlist --format=spice prints, for every pad type,
// built from single values and from networks of two to four parts; and the worst case within a
// tolerance is the most over every corner of every part, simulated all at once.
#include <cmath>
#include <set>
#include <sstream>

#include "tests/calcRun.h"
#include "tests/spiceOperatingPoint.h"
#include "tests/tempDirectory.h"

namespace {

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool isPadPart(const SpiceResistor& resistor) {
    return !resistor.name.starts_with("rsource") && !resistor.name.starts_with("rload");
}

// The part rows of `calc … --stress --format=csv`, by part name in lower case.
std::map<std::string, std::map<std::string, std::string>> partRows(const std::string& csv) {
    std::map<std::string, std::map<std::string, std::string>> rows;
    for (const auto& row : csvRows(csv))
        if (row.count("stress_part") != 0 && !row.at("stress_part").empty()) rows[lower(row.at("stress_part"))] = row;
    return rows;
}

void expectClose(double simulated, double printed, const std::string& what) {
    EXPECT_NEAR(simulated, printed, std::fabs(printed) * 1e-6 + 1e-12) << what;
}

TEST(CalcPartStress, EveryPartsDissipationAndVoltageAreTheOperatingPoints) {
    if (!ngspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
    const std::vector<std::vector<std::string>> pads = {
        {"pad", "pi", "--source=50", "--load=75", "--attenuation=10"},
        {"pad", "tee", "--impedance=50", "--attenuation=6", "--source-power=10"},
        {"pad", "balanced", "--impedance=600", "--attenuation=20"},
        {"pad", "bridged-tee", "--impedance=50", "--attenuation=20", "--source-power=5"},
        {"pad", "h-pad", "--source=600", "--load=150", "--attenuation=20"},
        {"pad", "l-pad", "--source=50", "--load=75"},
        {"splitter", "--impedance=50", "--ways=3", "--source-power=2"},
    };
    const std::vector<std::vector<std::string>> builds = {
        {}, {"--series=E24", "--pair"}, {"--series=E12", "--parts=3"}, {"--series=E6", "--parts=4"}};
    std::set<int> sizesSeen;
    for (const auto& pad : pads)
        for (const auto& build : builds) {
            std::vector<std::string> arguments = pad;
            arguments.insert(arguments.end(), build.begin(), build.end());
            SCOPED_TRACE(arguments[1] + (build.empty() ? "" : " " + build.back()));
            const CalcRun spice = runCalcCommand(withFormat(arguments, "spice"));
            arguments.push_back("--stress");
            const CalcRun csv = runCalcCommand(withFormat(arguments, "csv"));
            ASSERT_EQ(spice.status, 0) << spice.err;
            ASSERT_EQ(csv.status, 0) << csv.err;
            const auto printed = partRows(csv.out);
            const std::map<std::string, double> volts = operatingPoint(spice.out);
            std::map<std::string, int> partsOf;
            size_t simulated = 0;
            for (const SpiceResistor& resistor : spiceResistors(spice.out)) {
                if (!isPadPart(resistor)) continue;
                ++simulated;
                const auto row = printed.find(resistor.name);
                ASSERT_NE(row, printed.end()) << resistor.name << " has no stress";
                ++partsOf[lower(row->second.at("stress_resistor"))];
                EXPECT_EQ(number(row->second, "stress_ohms"), resistor.ohms) << resistor.name;
                const SpiceStress stress = stressOf(resistor, volts);
                expectClose(stress.watts, number(row->second, "stress_dissipation_w"), resistor.name + " power");
                expectClose(stress.volts, number(row->second, "stress_volts"), resistor.name + " voltage");
            }
            EXPECT_EQ(printed.size(), simulated);
            for (const auto& [resistor, count] : partsOf) sizesSeen.insert(count);
        }
    EXPECT_EQ(sizesSeen, (std::set<int>{1, 2, 3, 4}));
}

// A deck of the circuit once for every corner of its parts, each at -P % or +P % of its value,
// the copies' elements and nodes told apart by the corner's number.
std::string cornerDeck(const std::string& netlist, double percent, size_t& corners) {
    size_t partCount = 0;
    for (const SpiceResistor& resistor : spiceResistors(netlist)) partCount += isPadPart(resistor) ? 1 : 0;
    corners = size_t{1} << partCount;
    std::string deck = "* every corner\n";
    for (size_t corner = 0; corner < corners; ++corner) {
        std::istringstream lines(netlist);
        size_t part = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.empty() || line[0] == '*' || line[0] == '.') continue;
            std::istringstream words(line);
            std::string name, from, to, rest, value;
            words >> name >> from >> to;
            std::getline(words, rest);
            const std::string suffix = "_" + std::to_string(corner);
            auto node = [&](const std::string& n) { return n == "0" ? n : n + suffix; };
            if (name[0] == 'R' && isPadPart({lower(name), "", "", 0})) {
                const double factor = (corner >> part++ & 1) != 0 ? 1 + percent / 100 : 1 - percent / 100;
                std::ostringstream scaled;
                scaled.precision(17);
                scaled << ' ' << std::stod(rest) * factor;
                rest = scaled.str();
            }
            deck.append(name + suffix).append(" " + node(from)).append(" " + node(to)).append(rest).append("\n");
        }
    }
    return deck + ".op\n.end\n";
}

TEST(CalcPartStress, WorstCaseIsTheMostOverEveryCornerOfEveryPart) {
    if (!ngspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
    const std::vector<std::vector<std::string>> designs = {
        {"pad", "tee", "--impedance=50", "--attenuation=6", "--series=E24", "--parts=3", "--tolerance=1"},
        {"pad", "balanced", "--source=600", "--load=150", "--attenuation=15", "--series=E24", "--pair",
         "--tolerance=2"},
        {"splitter", "--impedance=50", "--ways=3", "--series=E12", "--pair", "--tolerance=5"},
        {"pad", "l-pad", "--source=50", "--load=300", "--series=E6", "--parts=4", "--tolerance=10"},
    };
    for (const auto& design : designs) {
        SCOPED_TRACE(design[1]);
        const CalcRun spice = runCalcCommand(withFormat(design, "spice"));
        std::vector<std::string> arguments = design;
        arguments.push_back("--stress");
        const CalcRun csv = runCalcCommand(withFormat(arguments, "csv"));
        ASSERT_EQ(spice.status, 0) << spice.err;
        ASSERT_EQ(csv.status, 0) << csv.err;
        const double percent = std::stod(design.back().substr(design.back().find('=') + 1));
        size_t corners = 0;
        const std::string deck = cornerDeck(spice.out, percent, corners);
        ASSERT_LE(corners, 4096u);
        const std::map<std::string, double> volts = operatingPoint(deck);
        // The values as built lie within the tolerance too.
        std::map<std::string, SpiceStress> most;
        const std::map<std::string, double> nominal = operatingPoint(spice.out);
        for (const SpiceResistor& resistor : spiceResistors(spice.out))
            if (isPadPart(resistor)) most[resistor.name] = stressOf(resistor, nominal);
        for (const SpiceResistor& resistor : spiceResistors(deck)) {
            const std::string part = resistor.name.substr(0, resistor.name.rfind('_'));
            if (!isPadPart(resistor)) continue;
            const SpiceStress stress = stressOf(resistor, volts);
            most[part].watts = std::max(most[part].watts, stress.watts);
            most[part].volts = std::max(most[part].volts, stress.volts);
        }
        const auto printed = partRows(csv.out);
        EXPECT_EQ(printed.size(), most.size());
        for (const auto& [part, stress] : most) {
            const auto row = printed.find(part);
            ASSERT_NE(row, printed.end()) << part;
            expectClose(stress.watts, number(row->second, "stress_dissipation_w_max"), part + " power");
            expectClose(stress.volts, number(row->second, "stress_volts_max"), part + " voltage");
            EXPECT_GE(number(row->second, "stress_dissipation_w_max"), number(row->second, "stress_dissipation_w"));
        }
    }
}

// A source's power or level given is a power to stress the parts with: they come with it, at that
// power, in every pad command; without it or --stress they do not.
TEST(CalcPartStress, ASourcesPowerOrLevelBringsTheStress) {
    const struct {
        std::vector<std::string> arguments;
        const char* heading;  // nullptr: no stress
    } cases[] = {
        {{"pad", "pi", "--impedance=50", "--attenuation=20", "--source-power=10"},
         "Stress on each part, from a source of 10.00 W"},
        {{"pad", "pi", "--impedance=50", "--attenuation=20", "--source-power=40dBm"},
         "Stress on each part, from a source of 10.00 W"},
        {{"pad", "tee", "--impedance=50", "--source-level=2", "--load-level=0.5"},
         "Stress on each part, from a source of 2.000 W"},
        {{"pad", "balanced", "--impedance=600", "--source-level=10", "--load-level=1", "--levels=V"},
         "Stress on each part, from a source of 166.7 mW"},
        {{"pad", "h-pad", "--impedance=50", "--attenuation=10", "--source-power=3", "--series=E24", "--pair"},
         "Stress on each part, from a source of 3.000 W"},
        {{"splitter", "--impedance=50", "--source-power=5"}, "Stress on each part, from a source of 5.000 W"},
        {{"table", "pi", "--impedance=50", "--from=10", "--to=20", "--step=10", "--source-power=5"}, "Most power"},
        {{"pad", "pi", "--impedance=50", "--attenuation=20", "--stress"},
         "Stress on each part, from a source of 1.000 W"},
        {{"pad", "pi", "--impedance=50", "--attenuation=20"}, nullptr},
        {{"table", "pi", "--impedance=50", "--from=10", "--to=20", "--step=10"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[1] + " " + c.arguments.back());
        const CalcRun run = runCalcCommand(c.arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        if (c.heading == nullptr) {
            EXPECT_EQ(run.out.find("Stress"), std::string::npos) << run.out;
            EXPECT_EQ(run.out.find("Most power"), std::string::npos) << run.out;
        } else {
            EXPECT_NE(run.out.find(c.heading), std::string::npos) << run.out;
        }
    }
}

// The parts change no output beyond adding themselves: the text gains its block of parts, the
// Touchstone file its comments, the SVG a line for each part; the CSV is the JSON flattened, the
// part rows beside a sweep's rows.
TEST(CalcPartStress, EveryOutputGivesThePartsBesideWhatItGaveBefore) {
    const std::vector<std::string> design = {
        "pad",       "h-pad",         "--impedance=50",   "--attenuation=10",    "--series=E24",
        "--parts=3", "--tolerance=1", "--frequency=100M", "--lead-inductance=1n"};
    auto run = [&](const std::string& format, const std::vector<std::string>& more) {
        std::vector<std::string> arguments = design;
        arguments.insert(arguments.end(), more.begin(), more.end());
        const CalcRun result = runCalcCommand(withFormat(arguments, format));
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    };
    const std::vector<std::string> parts = {"--package=auto", "--ambient=60"};
    const std::string text = run("text", {}), textWithParts = run("text", parts);
    ASSERT_TRUE(textWithParts.starts_with(text.substr(0, text.find("With 1.000 nH"))));
    EXPECT_NE(textWithParts.find("Stress on each part"), std::string::npos);
    const std::string withStress = run("touchstone", {"--stress"});
    std::string withoutComments;
    std::istringstream lines(withStress);
    size_t partComments = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("! R") && line.find(" of R") != std::string::npos) ++partComments;
        if (!line.starts_with("! stress") && !(line.starts_with("! R") && line.find(" of R") != std::string::npos))
            withoutComments += line + "\n";
    }
    EXPECT_EQ(withoutComments, run("touchstone", {}));
    const std::string csv = run("csv", parts);
    const auto rows = csvRows(csv);
    size_t partRowsSeen = 0, sweepRows = 0;
    for (const auto& row : rows) {
        partRowsSeen += row.at("stress_part").empty() ? 0 : 1;
        sweepRows += row.at("sweep_frequency_hz").empty() ? 0 : 1;
    }
    EXPECT_EQ(partRowsSeen, partComments);
    EXPECT_EQ(sweepRows, 1u);
    EXPECT_EQ(rows.size(), partComments + 1);
    const std::string svg = run("svg", parts);
    size_t stressLines = 0;
    for (size_t at = 0; (at = svg.find("class=\"stress\"", at)) != std::string::npos; ++at) ++stressLines;
    EXPECT_EQ(stressLines, partComments);
    // A part of several is named on its line; a resistor of one part is named once, above it.
    for (const auto& row : rows) {
        if (!row.at("stress_part").empty() && row.at("stress_part") != row.at("stress_resistor")) {
            EXPECT_NE(svg.find(">" + row.at("stress_part") + " "), std::string::npos);
        }
    }
    // The drawing gives every part's dissipation without being asked.
    const std::string plainSvg = run("svg", {});
    size_t plainLines = 0;
    for (size_t at = 0; (at = plainSvg.find("class=\"stress\"", at)) != std::string::npos; ++at) ++plainLines;
    EXPECT_EQ(plainLines, partComments);
    TempDirectory directory;
    directory.write("report.json", run("json", parts));
    ASSERT_EQ(std::system("/usr/bin/python3 " MIRDANOX_SOURCE_DIR "/tests/jsonAsCsv.py <report.json >flat.csv"), 0);
    EXPECT_EQ(csv, directory.read("flat.csv"));
}

}  // namespace
