// The input of a pad facing a mismatched load, against oracles of its own: the closed form of a
// matched pad, the circuit of the printed netlist solved here with the load at 3,600 phases of its
// reflection, and ngspice's operating point with the load nearly shorted and nearly open.
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <sstream>

#include "tests/calcRun.h"
#include "tests/spiceOperatingPoint.h"

namespace {

using Complex = std::complex<long double>;

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

struct Design {
    std::vector<std::string> arguments;
    bool built = false;  // realised from a series: its figures are the "realised_" ones
};

// Every pad type as designed, matched at both ends.
const std::vector<Design> idealPads = {
    {{"pad", "pi", "--impedance=50", "--attenuation=20"}},
    {{"pad", "tee", "--source=50", "--load=75", "--attenuation=10"}},
    {{"pad", "balanced", "--impedance=600", "--attenuation=3"}},
    {{"pad", "bridged-tee", "--impedance=50", "--attenuation=6"}},
    {{"pad", "h-pad", "--source=600", "--load=150", "--attenuation=20"}},
    {{"pad", "l-pad", "--source=50", "--load=75"}},
    {{"splitter", "--impedance=50", "--ways=3"}},
};

// Pads matched at neither end: given resistors, and every pad type built from standard parts,
// singly and in networks of two to four.
const std::vector<Design> mismatchedPads = {
    {{"pad", "pi", "--impedance=50", "--resistors=68,220,68"}},
    {{"pad", "tee", "--source=50", "--load=75", "--resistors=10,47,33"}},
    {{"pad", "balanced", "--impedance=50", "--resistors=68,120,82"}},
    {{"pad", "pi", "--source=50", "--load=75", "--attenuation=10", "--series=E6"}, true},
    {{"pad", "tee", "--impedance=50", "--attenuation=3", "--series=E12", "--pair"}, true},
    {{"pad", "balanced", "--source=600", "--load=150", "--attenuation=20", "--series=E24", "--parts=3"}, true},
    {{"pad", "bridged-tee", "--impedance=50", "--attenuation=10", "--series=E6", "--parts=4"}, true},
    {{"pad", "h-pad", "--source=600", "--load=150", "--attenuation=12", "--series=E3", "--pair"}, true},
    {{"pad", "l-pad", "--source=50", "--load=300", "--series=E6"}, true},
    {{"splitter", "--impedance=50", "--ways=3", "--series=E6", "--parts=2"}, true},
};

// The CSV row of a design with a mismatched load.
std::map<std::string, std::string> printedRow(const Design& design, const std::string& load) {
    const CalcRun run = runCalcCommand(with(design.arguments, {load, "--format=csv"}));
    EXPECT_EQ(run.status, 0) << run.err;
    const auto rows = csvRows(run.out);
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? std::map<std::string, std::string>{} : rows[0];
}

std::string printedNetlist(const Design& design) {
    const CalcRun run = runCalcCommand(withFormat(design.arguments, "spice"));
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

// Where the source meets the pad in a printed netlist: its EMF's node, the input's two terminals
// and the resistance between the EMF and the positive one (half the source's, split about ground).
struct Input {
    std::string emf, positive, negative;
    double seriesOhms = 0;
};

Input inputOf(const std::string& netlist) {
    Input input;
    for (const SpiceResistor& r : spiceResistors(netlist)) {
        if (r.name == "rsource" || r.name == "rsource_p") input = {r.from, r.to, input.negative, r.ohms};
        if (r.name == "rsource_n") input.negative = r.to;
    }
    if (input.negative.empty()) {
        std::istringstream lines(netlist);
        for (std::string line; std::getline(lines, line);)
            if (lower(line).starts_with("vsource ")) {
                std::istringstream words(lower(line));
                std::string name, plus;
                words >> name >> plus >> input.negative;
            }
    }
    EXPECT_FALSE(input.positive.empty() || input.negative.empty()) << netlist;
    return input;
}

// The load whose mismatch is asked about: the pad's load, or the splitter's first.
std::string loadName(const Design& design) {
    return design.arguments[0] == "splitter" ? "rload1" : "rload";
}

// The impedance into the pad between its input terminals, solved here by nodal analysis of the
// netlist's resistors with the source taken away and the load `load` replaced by `loadOhms`.
Complex inputImpedance(const std::string& netlist, const Input& input, const std::string& load, Complex loadOhms) {
    std::map<std::string, size_t> index;  // the nodes but the input's negative terminal
    std::vector<SpiceResistor> resistors;
    for (const SpiceResistor& r : spiceResistors(netlist)) {
        if (r.name.starts_with("rsource")) continue;
        resistors.push_back(r);
        for (const std::string& node : {r.from, r.to})
            if (node != input.negative && index.count(node) == 0) index.emplace(node, index.size());
    }
    const size_t n = index.size();
    std::vector<std::vector<Complex>> y(n, std::vector<Complex>(n + 1));
    for (const SpiceResistor& r : resistors) {
        const Complex g = 1.0L / (r.name == load ? loadOhms : Complex(r.ohms));
        const bool fromFree = r.from != input.negative, toFree = r.to != input.negative;
        if (fromFree) y[index[r.from]][index[r.from]] += g;
        if (toFree) y[index[r.to]][index[r.to]] += g;
        if (fromFree && toFree) {
            y[index[r.from]][index[r.to]] -= g;
            y[index[r.to]][index[r.from]] -= g;
        }
    }
    const size_t driven = index.at(input.positive);
    y[driven][n] = 1;  // one ampere into the positive terminal
    for (size_t col = 0; col < n; ++col) {
        size_t pivot = col;
        for (size_t row = col + 1; row < n; ++row)
            if (std::abs(y[row][col]) > std::abs(y[pivot][col])) pivot = row;
        std::swap(y[col], y[pivot]);
        for (size_t row = 0; row < n; ++row) {
            if (row == col) continue;
            const Complex factor = y[row][col] / y[col][col];
            for (size_t k = col; k <= n; ++k) y[row][k] -= factor * y[col][k];
        }
    }
    return y[driven][n] / y[driven][driven];
}

// The printed column of the pad as designed, or as built.
double figure(const std::map<std::string, std::string>& row, const Design& design, const std::string& column) {
    return number(row, (design.built ? "realised_load_mismatch_" : "load_mismatch_") + column);
}

TEST(CalcLoadMismatch, MatchedPadsReflectTheLoadDownByTwiceTheirAttenuation) {
    struct Load {
        std::string option;
        double rho;
    };
    const Load loads[] = {{"--load-vswr=2", 1.0 / 3},
                          {"--load-vswr=1.5:1", 0.2},
                          {"--load-return-loss=6", 0.501187},
                          {"--load-return-loss=0.1", 0.988553},
                          {"--load-vswr=100", 99.0 / 101}};
    for (const Design& design : idealPads)
        for (const Load& load : loads) {
            SCOPED_TRACE(design.arguments[1] + " " + load.option);
            const auto row = printedRow(design, load.option);
            EXPECT_NEAR(number(row, "load_mismatch_load_rho"), load.rho, 1e-6);
            const double expected =
                number(row, "load_mismatch_load_rho") * std::pow(10.0, -number(row, "attenuation_db") / 10);
            EXPECT_NEAR(figure(row, design, "input_best_rho"), expected, expected * 1e-9);
            EXPECT_NEAR(figure(row, design, "input_worst_rho"), expected, expected * 1e-9);
            EXPECT_NEAR(figure(row, design, "input_worst_return_loss_db"), -20 * std::log10(expected), 1e-7);
            EXPECT_NEAR(figure(row, design, "input_worst_vswr"), (1 + expected) / (1 - expected), 1e-9);
        }
}

// The worst and best over every phase are the farthest and nearest points of a circle: no sampled
// phase goes beyond them, and the sampled phases come as close to them as their spacing allows.
TEST(CalcLoadMismatch, BestAndWorstBoundEverySampledPhase) {
    constexpr int phases = 3600;
    int offCentre = 0;  // the designs whose circle is well off the origin
    for (const Design& design : mismatchedPads)
        for (const char* load : {"--load-vswr=2.5", "--load-return-loss=1"}) {
            SCOPED_TRACE(design.arguments[1] + " " + design.arguments.back() + " " + load);
            const auto row = printedRow(design, load);
            const std::string netlist = printedNetlist(design);
            const Input input = inputOf(netlist);
            const long double sourceOhms = number(row, "source_ohms"), loadOhms = number(row, "load_ohms");
            const double loadRho = number(row, "load_mismatch_load_rho");
            double nearest = std::numeric_limits<double>::infinity(), farthest = 0, gap = 0;
            Complex previous;
            for (int k = 0; k <= phases; ++k) {
                const Complex gammaL =
                    std::polar<long double>(loadRho, 2 * std::numbers::pi_v<long double> * k / phases);
                const Complex zin =
                    inputImpedance(netlist, input, loadName(design), loadOhms * (1.0L + gammaL) / (1.0L - gammaL));
                const Complex gamma = (zin - sourceOhms) / (zin + sourceOhms);
                if (k > 0) gap = std::max(gap, static_cast<double>(std::abs(gamma - previous)));
                previous = gamma;
                nearest = std::min(nearest, static_cast<double>(std::abs(gamma)));
                farthest = std::max(farthest, static_cast<double>(std::abs(gamma)));
            }
            const double best = figure(row, design, "input_best_rho"), worst = figure(row, design, "input_worst_rho");
            const double printing = worst * 1e-11;  // twelve significant digits
            EXPECT_GE(nearest, best - printing);
            EXPECT_LE(nearest, best + gap * 0.51 + printing);
            EXPECT_LE(farthest, worst + printing);
            EXPECT_GE(farthest, worst - gap * 0.51 - printing);
            if (worst - best > 20 * gap) ++offCentre;
        }
    // The circle of every built pad of a well-chosen series is near the origin; of most of these, not.
    EXPECT_GE(offCentre, 12);
}

std::string withLoadOhms(const std::string& netlist, const std::string& load, const char* ohms) {
    std::istringstream lines(netlist);
    std::string changed;
    for (std::string line; std::getline(lines, line);) {
        if (lower(line).starts_with(load + " ")) line = line.substr(0, line.rfind(' ')) + " " + ohms;
        changed += line + "\n";
    }
    return changed;
}

TEST(CalcLoadMismatch, OpenAndShortedLoadsAreNgspicesNearlyOpenAndNearlyShorted) {
    if (!ngspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
    std::vector<Design> designs = idealPads;
    designs.insert(designs.end(), mismatchedPads.begin(), mismatchedPads.end());
    for (const Design& design : designs) {
        SCOPED_TRACE(design.arguments[1] + " " + design.arguments.back());
        const auto row = printedRow(design, "--load-vswr=2");
        const std::string netlist = printedNetlist(design);
        const Input input = inputOf(netlist);
        // A resistive network's input changes by at most a change of its load's resistance, and
        // by at most its impedance squared times a change of the load's conductance: so a short
        // is a milliohm off, and an open a nanosiemens.
        struct End {
            const char* ohms;
            std::string column;
        };
        for (const End& end : {End{"1e-3", "short"}, End{"1e9", "open"}}) {
            SCOPED_TRACE(end.column);
            const auto volts = operatingPoint(withLoadOhms(netlist, loadName(design), end.ohms));
            const double vin = volts.at(input.positive) - volts.at(input.negative);
            const double iin = (volts.at(input.emf) - volts.at(input.positive)) / input.seriesOhms;
            const double printed = figure(row, design, end.column + "_impedance_ohms");
            const double off = end.column == "short" ? 1e-3 : printed * printed * 1e-9;
            EXPECT_NEAR(vin / iin, printed, off * 1.01 + printed * 1e-7);
            const double sourceOhms = number(row, "source_ohms");
            EXPECT_EQ(figure(row, design, end.column + "_angle_deg"), vin / iin < sourceOhms ? 180 : 0);
        }
    }
}

}  // namespace
