// scikit-rf as an independent reader of `--format=touchstone`: every pad type's file is read back
// and its |S21|², |S11| and |S22|, referred to the port impedances, must give the attenuation and
// return losses the CSV output prints at each frequency of the sweep.
#include <cmath>
#include <sstream>

#include "tests/calcRun.h"
#include "tests/tempDirectory.h"

namespace {

constexpr const char* python = "/usr/bin/python3";

bool scikitRfAvailable() {
    return std::system((std::string(python) + " -c 'import skrf' >/dev/null 2>&1").c_str()) == 0;
}

double number(const std::map<std::string, std::string>& row, const std::string& column) {
    const auto found = row.find(column);
    EXPECT_NE(found, row.end()) << column;
    return found == row.end() ? std::nan("") : std::stod(found->second);
}

struct ReadBack {
    std::vector<double> reference;
    std::vector<std::vector<double>> points;  // frequency, then every |S| row by row
};

ReadBack readWithScikitRf(const std::string& file, const std::string& content) {
    TempDirectory directory;
    directory.write(file, content);
    const std::string command =
        std::string(python) + " " + MIRDANOX_SOURCE_DIR "/tests/touchstoneRead.py " + file + " >read.txt 2>read.log";
    EXPECT_EQ(std::system(command.c_str()), 0) << directory.read("read.log") << content;
    std::istringstream lines(directory.read("read.txt"));
    ReadBack back;
    std::string line;
    std::getline(lines, line);
    std::istringstream first(line);
    for (double z = 0; first >> z;) back.reference.push_back(z);
    while (std::getline(lines, line)) {
        std::istringstream values(line);
        back.points.emplace_back();
        for (double v = 0; values >> v;) back.points.back().push_back(v);
    }
    return back;
}

TEST(CalcTouchstone, ScikitRfReadsThePrintedFigures) {
    if (!scikitRfAvailable()) GTEST_SKIP() << "scikit-rf is not installed";
    const std::vector<std::vector<std::string>> designs = {
        {"pad", "tee", "--impedance=50", "--attenuation=6", "--lead-inductance=2n"},
        {"pad", "pi", "--source=50", "--load=75", "--attenuation=10", "--shunt-capacitance=0.3p"},
        {"pad", "balanced", "--source=600", "--load=150", "--minimum-loss", "--series=E24", "--lead-inductance=20n"},
        {"pad", "bridged-tee", "--impedance=50", "--attenuation=20", "--shunt-capacitance=0.5p"},
        {"pad", "h-pad", "--source=600", "--load=150", "--attenuation=20", "--lead-inductance=50n"},
        {"pad", "l-pad", "--source=75", "--load=50", "--series=E12", "--pair", "--shunt-capacitance=1p"},
        {"splitter", "--impedance=50", "--ways=3", "--lead-inductance=5n"},
        {"pad", "pi", "--source=50", "--load=75", "--attenuation=10", "--series=E12", "--parts=4",
         "--lead-inductance=5n"},
    };
    for (std::vector<std::string> arguments : designs) {
        for (const char* option : {"--from-frequency=1M", "--to-frequency=2G", "--points=5"})
            arguments.push_back(option);
        SCOPED_TRACE(arguments[1]);
        const CalcRun table = runCalcCommand(withFormat(arguments, "csv")),
                      file = runCalcCommand(withFormat(arguments, "touchstone"));
        ASSERT_EQ(file.status, 0) << file.err;
        const auto rows = csvRows(table.out);
        ASSERT_EQ(rows.size(), 5u);
        const double source = number(rows[0], "source_ohms"), load = number(rows[0], "load_ohms");
        const size_t ports = rows[0].count("ways") != 0 ? static_cast<size_t>(number(rows[0], "ways")) + 1 : 2;
        // 2.0 exactly where the impedances differ, with each port's own reference.
        EXPECT_EQ(file.out.find("[Version] 2.0\n") != std::string::npos, source != load) << file.out;
        const ReadBack back = readWithScikitRf("pad.s" + std::to_string(ports) + "p", file.out);
        std::vector<double> reference(ports, load);
        reference[0] = source;
        EXPECT_EQ(back.reference, reference);
        ASSERT_EQ(back.points.size(), rows.size());
        for (size_t k = 0; k < rows.size(); ++k) {
            const std::vector<double>& point = back.points[k];
            ASSERT_EQ(point.size(), 1 + ports * ports);
            auto s = [&](size_t to, size_t from) { return point[1 + to * ports + from]; };
            EXPECT_NEAR(point[0] / number(rows[k], "sweep_frequency_hz"), 1, 1e-11);
            EXPECT_NEAR(-20 * std::log10(s(1, 0)), number(rows[k], "sweep_attenuation_db"), 1e-7);
            EXPECT_NEAR(s(0, 0), std::pow(10, -number(rows[k], "sweep_input_return_loss_db") / 20), 1e-9);
            EXPECT_NEAR(s(1, 1), std::pow(10, -number(rows[k], "sweep_output_return_loss_db") / 20), 1e-9);
            // A passive reciprocal pad: S12 = S21, and every output of a splitter alike.
            EXPECT_NEAR(s(0, 1), s(1, 0), 1e-12);
            for (size_t out = 2; out < ports; ++out) EXPECT_NEAR(s(out, 0), s(1, 0), 1e-12);
        }
    }
}

TEST(CalcTouchstone, WithoutASweepIsOnePointAtDcAndATableHasNone) {
    const CalcRun dc = runCalcCommand({"pad", "pi", "--impedance=50", "--attenuation=20", "--format=touchstone"});
    ASSERT_EQ(dc.status, 0) << dc.err;
    EXPECT_NE(dc.out.find("# Hz S RI R 50\n0 "), std::string::npos) << dc.out;
    EXPECT_NE(dc.out.find(" 0.1 0 0.1 0 "), std::string::npos) << dc.out;  // S21 and S12 of 20 dB
    const CalcRun table = runCalcCommand(
        {"table", "pi", "--source=50", "--load=50", "--from=3", "--to=9", "--step=3", "--format=touchstone"});
    EXPECT_EQ(table.status, 64);
    EXPECT_TRUE(table.out.empty());
}

}  // namespace
