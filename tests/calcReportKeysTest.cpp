// One report for every pad type: the same JSON keys, and CSV columns that are exactly the JSON key
// paths, checked by flattening the JSON independently of the program.
#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "tests/calcRun.h"
#include "tests/tempDirectory.h"

namespace {

// A design of every pad type and the splitter.
const std::vector<std::vector<std::string>> everyPadType = {
    {"pad", "pi", "--source=50", "--load=75", "--attenuation=10"},
    {"pad", "tee", "--impedance=50", "--attenuation=6"},
    {"pad", "balanced", "--impedance=600", "--attenuation=20"},
    {"pad", "bridged-tee", "--impedance=50", "--attenuation=20"},
    {"pad", "h-pad", "--source=600", "--load=150", "--attenuation=20"},
    {"pad", "l-pad", "--source=50", "--load=75"},
    {"splitter", "--impedance=50", "--ways=4"},
};

TEST(CalcReportKeys, EveryPadTypeHasTheSameKeysAndItsCsvIsItsJsonFlattened) {
    const std::vector<std::vector<std::string>>& designs = everyPadType;
    const std::vector<std::string> common = {
        "\"attenuation_db\":", "\"minimum_loss_db\":", "\"mismatch_loss_db\":", "\"input\":{",
        "\"output\":{",        "\"resistors\":{",      "\"dissipation_w\":{",   "\"source_w\":",
        "\"load_v\":",         "\"source_dbm\":",      "\"load_dbm\":"};
    for (const std::vector<std::string>& design : designs)
        for (const std::vector<std::string>& more : {std::vector<std::string>{},
                                                     {"--series=E24", "--pair", "--tolerance=1", "--to-frequency=20M",
                                                      "--from-frequency=10M", "--points=2", "--load-vswr=2"}}) {
            std::vector<std::string> arguments = design;
            arguments.insert(arguments.end(), more.begin(), more.end());
            SCOPED_TRACE(arguments[1] + (more.empty() ? "" : " realised, with a sweep"));
            const CalcRun jsonRun = runCalcCommand(withFormat(arguments, "json")),
                          csvRun = runCalcCommand(withFormat(arguments, "csv"));
            ASSERT_EQ(jsonRun.status, 0) << jsonRun.err;
            for (const std::string& key : common) EXPECT_NE(jsonRun.out.find(key), std::string::npos) << key;
            TempDirectory directory;
            directory.write("report.json", jsonRun.out);
            const std::string command =
                std::string("/usr/bin/python3 ") + MIRDANOX_SOURCE_DIR "/tests/jsonAsCsv.py <report.json >flat.csv";
            ASSERT_EQ(std::system(command.c_str()), 0);
            EXPECT_EQ(csvRun.out, directory.read("flat.csv"));
            if (!more.empty()) {
                EXPECT_NE(csvRun.out.find(",realised_parts_R1_values,realised_parts_R1_connection,"),
                          std::string::npos);
                EXPECT_EQ(csvRun.lines().size(), 3u);  // the header and a row per frequency
                EXPECT_NE(csvRun.out.find(",realised_load_mismatch_input_best_rho,"), std::string::npos);
                EXPECT_NE(csvRun.out.find(",load_mismatch_load_vswr,"), std::string::npos);
            }
        }
    // A part of two values is one column, the values joined by ';', ascending in series and in
    // parallel alike.
    const CalcRun pair = runCalcCommand(
        {"pad", "pi", "--source=50", "--load=75", "--attenuation=10", "--series=E24", "--pair", "--format=csv"});
    const auto rows = csvRows(pair.out);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("realised_parts_R1_values"), "2.4;75");
    EXPECT_EQ(rows[0].at("realised_parts_R1_connection"), "series");
    EXPECT_EQ(rows[0].at("realised_parts_R2_values"), "91;2200");
    EXPECT_EQ(rows[0].at("realised_parts_R2_connection"), "parallel");
}

// Every part's values ascending, whatever its connection and number of parts, for every pad type.
TEST(CalcReportKeys, PartValuesAscend) {
    std::vector<std::vector<std::string>> designs = everyPadType;
    designs.push_back({"table", "tee", "--impedance=50", "--from=1", "--to=40", "--step=3"});
    std::map<std::string, int> connections;
    for (const std::vector<std::string>& design : designs)
        for (const char* series : {"--series=E3", "--series=E12", "--series=E96"})
            for (const char* parts : {"--pair", "--parts=3"}) {
                std::vector<std::string> arguments = design;
                arguments.insert(arguments.end(), {series, parts, "--format=csv"});
                SCOPED_TRACE(design[1] + " " + series + " " + parts);
                const CalcRun run = runCalcCommand(arguments);
                ASSERT_EQ(run.status, 0) << run.err;
                for (const auto& row : csvRows(run.out))
                    for (const auto& [column, cell] : row) {
                        if (!column.ends_with("_values")) continue;
                        ++connections[row.at(column.substr(0, column.size() - 6) + "connection")];
                        std::vector<double> values;
                        std::istringstream items(cell);
                        for (std::string item; std::getline(items, item, ';');) values.push_back(std::stod(item));
                        EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << column << " " << cell;
                    }
            }
    // Pairs and networks of both connections were among them.
    EXPECT_GT(connections["series"], 10);
    EXPECT_GT(connections["parallel"], 10);
}

}  // namespace
