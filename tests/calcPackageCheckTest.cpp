// Packages on the command line: the table that ships, another table's errors (an unreadable file,
// status 66; a malformed one naming its file and line, status 65), the check of every part in a
// named package at an ambient (a failed rating is a result: status 0), and the package auto picks
// or how many of the largest a part needs.
#include <cmath>
#include <fstream>
#include <set>

#include "calc/packageTable.h"
#include "tests/calcRun.h"
#include "tests/tempDirectory.h"

namespace {

const std::vector<std::string> workedExample = {
    "pad", "pi", "--impedance=50", "--attenuation=20", "--source-power=10", "--series=E24"};

std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The line of a part in the text's block of parts.
std::string partLine(const CalcRun& run, const std::string& part) {
    bool inParts = false;
    for (const std::string& line : run.lines()) {
        inParts = inParts || line.starts_with("Stress on each part");
        if (inParts && line.starts_with("  " + part + " ")) return line;
    }
    return "";
}

// The part rows of a CSV report, by part name.
std::map<std::string, std::map<std::string, std::string>> partRows(const CalcRun& run) {
    std::map<std::string, std::map<std::string, std::string>> rows;
    for (const auto& row : csvRows(run.out)) rows[row.at("stress_part")] = row;
    return rows;
}

TEST(CalcPackageCheck, TheShippedTableHasEveryChipSizeThenTwoAxialOnesEachWithItsSource) {
    const calc::PackageTable table = calc::shippedPackageTable();
    ASSERT_EQ(table.fault, calc::TableFault::none) << table.error;
    std::vector<std::string> names;
    for (const engine::ResistorPackage& package : table.packages) {
        names.push_back(package.name);
        EXPECT_NE(package.source.find("datasheet"), std::string::npos) << package.name;
        EXPECT_GT(package.tcrPpmPerK, 0) << package.name;
        // The parasitics are derived from the datasheet's dimensions, and the row says so.
        EXPECT_GT(package.seriesHenries.value_or(0), 0) << package.name;
        EXPECT_GT(package.parallelFarads.value_or(0), 0) << package.name;
        EXPECT_GT(package.groundFarads.value_or(0), 0) << package.name;
        EXPECT_NE(package.source.find("parasitics derived"), std::string::npos) << package.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"0201", "0402", "0603", "0805", "1206", "1210", "2010", "2512",
                                               "axial-0204", "axial-0207"}));
    for (size_t k = 1; k < 8; ++k) EXPECT_GT(table.packages[k].ratedWatts, table.packages[k - 1].ratedWatts);
    // The file installed beside the program is the table built into it.
    std::ifstream file(MIRDANOX_SOURCE_DIR "/data/resistorPackages.csv", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, calc::shippedPackageTableText());
    const CalcRun builtIn = runCalcCommand(with(workedExample, {"--package=auto", "--format=json"}));
    const CalcRun given = runCalcCommand(
        with(workedExample,
             {"--package=auto", "--package-table=" MIRDANOX_SOURCE_DIR "/data/resistorPackages.csv", "--format=json"}));
    EXPECT_EQ(builtIn.status, 0);
    EXPECT_EQ(given.out, builtIn.out);
}

TEST(CalcPackageCheck, ATableThatCannotBeReadOrIsMalformedIsOneLineNamingItsFileAndLine) {
    TempDirectory directory;
    const std::string header =
        "name,rated_w,limiting_v,thermal_k_per_w,film_max_c,tcr_ppm_per_k,series_h,"
        "parallel_f,ground_f,source\n";
    const std::string good = "big,20,1000,5,155,100,1e-9,,2e-13,a datasheet, with commas\n";
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    const std::string accepts =
        "name,rated_w,limiting_v,thermal_k_per_w,film_max_c,tcr_ppm_per_k,series_h,"
        "parallel_f,ground_f,source";
    const Case cases[] = {
        {"empty", "", "t.csv:1: no header, " + accepts},
        {"comments only", "# nothing\n\n", "t.csv:3: no header, " + accepts},
        {"no header", good, "t.csv:1: the header: accepts " + accepts},
        {"a header alone", "# packages\n" + header, "t.csv:2: a header and no packages"},
        {"too few fields", header + "big,5,1000\n", "t.csv:2: accepts 10 fields separated by commas, not 3"},
        {"a unit on a number", header + good + "small,0.1W,50,derived,155,100,,,,x\n",
         "t.csv:3: rated_w: accepts a power in watts above 0, such as 0.25, not \"0.1W\""},
        {"no power", header + "small,0,50,derived,155,100,,,,x\n",
         "t.csv:2: rated_w: accepts a power in watts above 0, such as 0.25, not \"0\""},
        {"hexadecimal", header + "small,0.1,0x32,derived,155,100,,,,x\n",
         "t.csv:2: limiting_v: accepts a voltage in volts above 0, such as 200, not \"0x32\""},
        {"a film maximum not above 70 °C", header + "small,0.1,50,derived,70,100,,,,x\n",
         "t.csv:2: film_max_c: accepts a temperature in °C above 70, such as 155, not \"70\""},
        {"a misspelt derived", header + "small,0.1,50,derive,155,100,,,,x\n",
         "t.csv:2: thermal_k_per_w: accepts a thermal resistance in kelvin per watt above 0, or derived, not "
         "\"derive\""},
        {"a negative inductance", header + "small,0.1,50,derived,155,100,-1e-9,,,x\n",
         "t.csv:2: series_h: accepts an inductance in henries, 0 or more, such as 4e-10, or nothing, not \"-1e-9\""},
        {"a name twice", header + good + "BIG,1,100,derived,155,100,,,,x\n", "t.csv:3: name: BIG is named twice"},
        {"auto as a name", header + "Auto,1,100,derived,155,100,,,,x\n",
         "t.csv:2: name: accepts a name without spaces or quotes, other than auto, not \"Auto\""},
        {"a control character", header + "small,1,100,derived,155,100,,,,x\x1b[2J\n", "t.csv:2: a control character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        directory.write("t.csv", c.text);
        const CalcRun run = runCalcCommand(with(workedExample, {"--package=auto", "--package-table=t.csv"}));
        EXPECT_EQ(run.status, 65);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "mirdanox calc: " + c.error + "\n");
    }
    directory.write("t.csv", std::string(calc::mostPackageTableBytes + 1, '#'));
    const CalcRun long_ = runCalcCommand(with(workedExample, {"--package=auto", "--package-table=t.csv"}));
    EXPECT_EQ(long_.status, 65);
    EXPECT_EQ(long_.err, "mirdanox calc: t.csv: longer than 1 MiB, more than any table of packages\n");

    for (const auto& [path, why] : std::vector<std::pair<std::string, std::string>>{
             {"missing.csv", "No such file or directory"}, {".", "Is a directory"}}) {
        const CalcRun run = runCalcCommand(with(workedExample, {"--package=1206", "--package-table=" + path}));
        EXPECT_EQ(run.status, 66);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string("mirdanox calc: --package-table: cannot read ")
                               .append(path)
                               .append(": ")
                               .append(why)
                               .append("\n"));
    }

    // A good table is used as it is: its one package carries every part of the worked example.
    directory.write("t.csv", "# my drawer\n" + header + good);
    const CalcRun mine =
        runCalcCommand(with(workedExample, {"--package=big", "--package-table=t.csv", "--format=csv"}));
    ASSERT_EQ(mine.status, 0) << mine.err;
    for (const auto& [part, row] : partRows(mine)) {
        EXPECT_EQ(row.at("stress_package_passes"), "true") << part;
        EXPECT_NEAR(number(row, "stress_package_film_c"), 25 + 5 * number(row, "stress_dissipation_w"), 1e-9);
    }
    const CalcRun unknown = runCalcCommand(with(workedExample, {"--package=1206", "--package-table=t.csv"}));
    EXPECT_EQ(unknown.status, 64);
    EXPECT_EQ(unknown.err, "mirdanox calc: --package: accepts auto or a package of the table: big\n");
}

TEST(CalcPackageCheck, EveryPartPassesOrSaysWhatItExceedsAndTheStatusIsZero) {
    const CalcRun json = runCalcCommand(with(workedExample, {"--package=1206", "--ambient=40", "--format=json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"package_check\":{\"package\":\"1206\",\"ambient_c\":40,\"passes\":false,"
                            "\"failing_parts\":[\"R1\",\"R2\"]}"),
              std::string::npos)
        << json.out;
    const CalcRun csv = runCalcCommand(with(workedExample, {"--package=1206", "--ambient=40", "--format=csv"}));
    const auto rows = partRows(csv);
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& [part, row] : rows) {
        SCOPED_TRACE(part);
        const double watts = number(row, "stress_dissipation_w"), film = 40 + watts * 85 / 0.25;
        EXPECT_EQ(number(row, "stress_package_rated_w"), 0.25);
        EXPECT_NEAR(number(row, "stress_package_film_c"), film, 1e-9 * film);
        EXPECT_NEAR(number(row, "stress_package_excess_w"), std::max(0.0, watts - 0.25), 1e-12);
        EXPECT_NEAR(number(row, "stress_package_excess_c"), std::max(0.0, film - 155), 1e-9 * film);
        EXPECT_EQ(number(row, "stress_package_excess_v"), 0);
        EXPECT_EQ(row.at("stress_package_passes"), watts <= 0.25 ? "true" : "false");
    }
    // The rating falls above 70 °C: R3's 87 mW passes in 1206 at 40 °C and at 125 °C, not at 130 °C.
    struct Ambient {
        const char* ambient;
        double ratedWatts;
        const char* passes;
    };
    for (const Ambient& a :
         {Ambient{"-20", 0.25, "true"}, Ambient{"70C", 0.25, "true"}, Ambient{"100°C", 0.25 * 55 / 85, "true"},
          Ambient{"125", 0.25 * 30 / 85, "true"}, Ambient{"130", 0.25 * 25 / 85, "false"}}) {
        SCOPED_TRACE(a.ambient);
        const CalcRun run = runCalcCommand(
            with(workedExample, {"--package=1206", std::string("--ambient=") + a.ambient, "--format=csv"}));
        ASSERT_EQ(run.status, 0) << run.err;
        const auto r3 = partRows(run).at("R3");
        EXPECT_NEAR(number(r3, "stress_package_rated_w"), a.ratedWatts, 1e-12);
        EXPECT_EQ(r3.at("stress_package_passes"), a.passes);
    }
    // The text says so for each part, and names those that fail.
    const CalcRun text = runCalcCommand(with(workedExample, {"--package=1206", "--ambient=40"}));
    EXPECT_NE(partLine(text, "R1").find("exceeds power by 7.869 W, film by 2645.6 °C"), std::string::npos) << text.out;
    EXPECT_NE(partLine(text, "R3").find("passes"), std::string::npos) << text.out;
    EXPECT_EQ(text.lineStarting("Failing in"), "Failing in 1206: R1, R2");
    // A voltage beyond the limit: a 2 kV source across a 2 kΩ-ish series arm in 0402 (50 V).
    const CalcRun volts = runCalcCommand(
        {"pad", "tee", "--impedance=600", "--attenuation=40", "--source-power=100", "--package=0402", "--format=csv"});
    ASSERT_EQ(volts.status, 0) << volts.err;
    const auto r1 = partRows(volts).at("R1");
    EXPECT_NEAR(number(r1, "stress_package_excess_v"), number(r1, "stress_volts") - 50, 1e-9);
    EXPECT_GT(number(r1, "stress_package_excess_v"), 0);
}

TEST(CalcPackageCheck, AutoPicksTheFirstPackageWithItsMarginOrHowManyOfTheLargest) {
    for (const double margin : {2.0, 1.5}) {
        SCOPED_TRACE(margin);
        std::vector<std::string> arguments = with(workedExample, {"--package=auto", "--ambient=40", "--format=csv"});
        if (margin != 2) arguments.push_back("--margin=1.5");
        const CalcRun run = runCalcCommand(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const calc::PackageTable table = calc::shippedPackageTable();
        for (const auto& [part, row] : partRows(run)) {
            SCOPED_TRACE(part);
            const double watts = number(row, "stress_dissipation_w"), volts = number(row, "stress_volts");
            // The first package of the table whose rating at 40 °C (its rating at 70 °C) covers the
            // margin, and whose film stays within its maximum.
            std::string first = "";
            for (const engine::ResistorPackage& package : table.packages)
                if (first.empty() && package.ratedWatts >= margin * watts && package.limitVolts >= margin * volts &&
                    40 + watts * 85 / package.ratedWatts <= 155)
                    first = package.name;
            if (!first.empty()) {
                EXPECT_EQ(row.at("stress_package_name"), first);
                EXPECT_EQ(row.at("stress_package_count"), "1");
                EXPECT_EQ(row.at("stress_package_arrangement"), "single");
                continue;
            }
            // None: so many 2512s (1 W at 40 °C) in parallel that each carries its share with the margin.
            EXPECT_EQ(row.at("stress_package_name"), "2512");
            EXPECT_EQ(number(row, "stress_package_count"), std::ceil(margin * watts / 1.0));
            EXPECT_EQ(row.at("stress_package_arrangement"), "parallel");
        }
    }
    // Too much voltage for any one part: in series, each with its share of it and of the power. The
    // shunt arm across 707 V takes 10 kW, more than a thousand 2512s carry.
    const std::vector<std::string> high = {
        "pad", "pi", "--impedance=50", "--attenuation=60", "--source-power=10000", "--package=auto"};
    const CalcRun csv = runCalcCommand(with(high, {"--format=csv"}));
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto r2 = partRows(csv).at("R2");
    ASSERT_GT(number(r2, "stress_volts"), 250);
    EXPECT_EQ(r2.at("stress_package_name"), "2512");
    EXPECT_EQ(r2.at("stress_package_arrangement"), "series");
    const double count = number(r2, "stress_package_count");
    EXPECT_EQ(count, std::max(std::ceil(2 * number(r2, "stress_volts") / 500),
                              std::ceil(2 * number(r2, "stress_dissipation_w") / 1.0)));
    EXPECT_EQ(number(partRows(csv).at("R1"), "stress_package_count"), 0);
    const CalcRun text = runCalcCommand(high);
    EXPECT_NE(partLine(text, "R2").find("none; " + std::to_string(static_cast<int>(count)) + " of 2512 in series"),
              std::string::npos)
        << text.out;
    EXPECT_NE(partLine(text, "R1").find("none; no number of 2512 carries it"), std::string::npos) << text.out;
    EXPECT_EQ(text.lineStarting("No package"), "No package of the table carries alone: R1, R2");
}

TEST(CalcPackageCheck, BadPartOptionsAreUsageErrors) {
    struct Case {
        std::vector<std::string> more;
        const char* error;
    };
    const Case cases[] = {
        {{"--ambient=40"}, "--ambient: needs --package, the package to check the parts in"},
        {{"--package-table=t.csv"}, "--package-table: needs --package, the package to check the parts in"},
        {{"--package=1206", "--margin=3"}, "--margin: applies only to --package=auto"},
        {{"--package="}, "--package: accepts a package of the table, such as 1206, or auto"},
        {{"--package=auto", "--ambient=hot"},
         "--ambient: accepts a temperature in °C from -55 to 200, such as 40, 85C or -20"},
        {{"--package=auto", "--ambient=201"},
         "--ambient: accepts a temperature in °C from -55 to 200, such as 40, 85C or -20"},
        {{"--package=auto", "--ambient=4e1"},
         "--ambient: accepts a temperature in °C from -55 to 200, such as 40, 85C or -20"},
        {{"--package=auto", "--margin=0.5"}, "--margin: accepts a factor from 1 to 10, such as 2 or 1.5"},
        {{"--package=auto", "--margin=-2"}, "--margin: accepts a factor from 1 to 10, such as 2 or 1.5"},
        {{"--package=0603x"},
         "--package: accepts auto or a package of the table: 0201, 0402, 0603, 0805, 1206, 1210, 2010, 2512, "
         "axial-0204 or axial-0207"},
        {{"--stress=yes"}, "--stress: takes no value"},
        {{"--tcr=50"}, "--tcr: needs --package, the package to check the parts in"},
        {{"--package=1206", "--tcr=-5"},
         "--tcr: accepts a temperature coefficient in ppm per kelvin either way, from 0 to 10000, such as 50 or "
         "250ppm"},
        {{"--package=1206", "--tcr=20000"},
         "--tcr: accepts a temperature coefficient in ppm per kelvin either way, from 0 to 10000, such as 50 or "
         "250ppm"},
    };
    for (const Case& c : cases) {
        const CalcRun run = runCalcCommand(with(workedExample, c.more));
        EXPECT_EQ(run.status, 64) << c.more[0];
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string("mirdanox calc: ") + c.error + "\n");
    }
    // The same options on a splitter and a table; none on the commands that build no pad.
    EXPECT_EQ(runCalcCommand({"splitter", "--impedance=50", "--package=auto", "--margin=1.2"}).status, 0);
    EXPECT_EQ(runCalcCommand({"table", "pi", "--impedance=50", "--from=10", "--to=20", "--step=5", "--stress"}).status,
              0);
    EXPECT_EQ(runCalcCommand({"combine", "--target=100", "--stress"}).status, 64);
}

// The column, counted in characters as shown, at which `text` starts in `line`; npos without it.
size_t shownColumn(const std::string& line, const std::string& text) {
    const size_t at = line.find(text);
    if (at == std::string::npos) return at;
    size_t column = 0;
    for (size_t k = 0; k < at; ++k) column += (static_cast<unsigned char>(line[k]) & 0xC0) != 0x80 ? 1 : 0;
    return column;
}

TEST(CalcPackageCheck, ATablesPackageColumnKeepsThePartsColumnInLine) {
    // Cells of every length: 0402 to 2512 and none as auto picks them, pass and "N fail" in one.
    const std::vector<std::vector<std::string>> packages = {
        {"--package=auto", "--source-power=0.3"}, {"--package=auto", "--source-power=1"}, {"--package=1206"}};
    for (const auto& package : packages) {
        SCOPED_TRACE(package.back());
        const std::vector<std::string> table = {"table",   "pi",       "--impedance=50", "--from=1",
                                                "--to=40", "--step=6", "--series=E24"};
        const CalcRun run = runCalcCommand(with(table, package));
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = run.lines();
        ASSERT_EQ(lines.size(), 9U) << run.out;
        const std::string verdict = package[0] == "--package=auto" ? "Package" : "In 1206";
        // The rows' cells start where each other's do, and the parts as far after the package as
        // the heading's do.
        const size_t headingGap = shownColumn(lines[1], "Parts") - shownColumn(lines[1], verdict);
        const size_t partsColumn = shownColumn(lines[2], "R1 ");
        std::set<std::string> cells;
        for (size_t k = 2; k < lines.size(); ++k) {
            const size_t cellColumn = shownColumn(lines[k], "W   ") + 4;
            EXPECT_EQ(shownColumn(lines[k], "R1 "), partsColumn) << lines[k];
            EXPECT_EQ(shownColumn(lines[k], "R1 ") - cellColumn, headingGap) << lines[k];
            const size_t at = lines[k].find("W   ") + 4;
            cells.insert(lines[k].substr(at, lines[k].find("  ", at) - at));
        }
        EXPECT_GE(cells.size(), 2U) << run.out;
        // Without the parts' column the package's is the last, and no row ends in blanks.
        const CalcRun ideal =
            runCalcCommand(with({"table", "pi", "--impedance=50", "--from=1", "--to=40", "--step=6"}, package));
        ASSERT_EQ(ideal.status, 0) << ideal.err;
        for (const std::string& line : ideal.lines()) EXPECT_NE(line.back(), ' ') << line;
    }
}

}  // namespace
