// ngspice as the oracle of every pad type with strays: the netlist `--format=spice` writes runs as
// it is, and its operating point and AC analysis give the load power, the attenuation, the phase
// and the input return loss the command line prints for each frequency.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/calcRun.h"
#include "tests/spiceOperatingPoint.h"

namespace {

using Complex = std::complex<double>;

// One analysis of a raw file: each variable (v(node) in lower case) with its value at each point.
struct Plot {
    std::string name;
    std::map<std::string, std::vector<Complex>> values;
};

// A number of the raw file; nullopt for a word that is none.
std::optional<double> readNumber(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

std::optional<Complex> readValue(const std::string& text) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) {
        auto real = readNumber(text);
        if (!real) return std::nullopt;
        return Complex(*real);
    }
    auto real = readNumber(text.substr(0, comma)), imaginary = readNumber(text.substr(comma + 1));
    if (!real || !imaginary) return std::nullopt;
    return Complex(*real, *imaginary);
}

// The plots of an ASCII raw file: their variables, then each point's number and values; nullopt
// for a file that is cut short or holds a word that is no number.
std::optional<std::vector<Plot>> readRaw(const std::string& raw) {
    std::vector<Plot> plots;
    std::istringstream lines(raw);
    std::vector<std::string> names;
    size_t variables = 0, points = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Plotname:")) plots.push_back({line.substr(10), {}});
        if (line.starts_with("No. Variables:")) variables = std::stoul(line.substr(14));
        if (line.starts_with("No. Points:")) points = std::stoul(line.substr(11));
        if (line.starts_with("Variables:")) {
            names.clear();
            for (size_t k = 0; k < variables && std::getline(lines, line);) {
                std::istringstream words(line);
                std::string index, name;
                if (words >> index >> name) {
                    names.push_back(name);
                    ++k;
                }
            }
        }
        if (line.starts_with("Values:")) {
            std::string word;
            for (size_t point = 0; point < points; ++point) {
                lines >> word;  // the point's number
                for (const std::string& name : names) {
                    if (!(lines >> word) || plots.empty()) return std::nullopt;
                    std::optional<Complex> value = readValue(word);
                    if (!value) return std::nullopt;
                    plots.back().values[name].push_back(*value);
                }
            }
        }
    }
    return plots;
}

std::vector<Plot> simulate(const std::string& netlist) {
    const std::string raw = ngspiceRaw(netlist, [](const std::string& text) { return readRaw(text).has_value(); });
    return readRaw(raw).value_or(std::vector<Plot>{});
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The nodes of a circuit's ports as the netlists name them; "0" is the reference.
struct Ports {
    std::string emfPlus, emfMinus, inPlus, inMinus, outPlus, outMinus;
};

Ports portsOf(const std::string& netlist) {
    auto has = [&](const std::string& node) { return netlist.find(' ' + node + ' ') != std::string::npos; };
    Ports ports{"source_emf", "0", "input", "0", "output", "0"};
    if (has("source_emf_p")) ports.emfPlus = "source_emf_p", ports.emfMinus = "source_emf_n";
    if (has("input_p")) ports.inPlus = "input_p";
    if (has("input_n")) ports.inMinus = "input_n";
    if (has("output_p")) ports.outPlus = "output_p", ports.outMinus = "output_n";
    if (has("output1")) ports.outPlus = "output1";
    return ports;
}

Complex volts(const Plot& plot, const std::string& node, size_t point) {
    if (node == "0") return 0;
    const auto found = plot.values.find("v(" + node + ")");
    EXPECT_NE(found, plot.values.end()) << node;
    return found == plot.values.end() ? Complex(0) : found->second.at(point);
}

// The figures at one point: attenuation from the available power, phase of the load voltage
// against the EMF, and the input's return loss from the current through the source's resistance.
struct Simulated {
    double frequency = 0, attenuationDb = 0, phaseDeg = 0, inputReturnLossDb = 0, loadWatts = 0;
};

Simulated figuresAt(const Plot& plot, const Ports& p, size_t point, double sourceOhms, double loadOhms) {
    const Complex emf = volts(plot, p.emfPlus, point) - volts(plot, p.emfMinus, point);
    const Complex input = volts(plot, p.inPlus, point) - volts(plot, p.inMinus, point);
    const Complex load = volts(plot, p.outPlus, point) - volts(plot, p.outMinus, point);
    const Complex current = (emf - input) / sourceOhms;  // the source's resistance in one or two halves
    const Complex zin = input / current;
    Simulated s;
    if (plot.values.count("frequency") != 0) s.frequency = plot.values.at("frequency").at(point).real();
    s.loadWatts = std::norm(load) / loadOhms;
    s.attenuationDb = 10 * std::log10(std::norm(emf) / (4 * sourceOhms) / s.loadWatts);
    s.phaseDeg = std::arg(load / emf) * 180 / std::numbers::pi;
    s.inputReturnLossDb = -20 * std::log10(std::abs((zin - sourceOhms) / (zin + sourceOhms)));
    return s;
}

// Each pad resistor's dissipation at the operating point, where its lead is a short.
void expectDissipations(const Plot& op, const std::string& netlist, const std::map<std::string, std::string>& row) {
    std::istringstream lines(netlist);
    int checked = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name, from, to;
        double ohms = 0;
        if (!(words >> name >> from >> to >> ohms) || name[0] != 'R' || name.starts_with("RSOURCE") ||
            name.starts_with("RLOAD"))
            continue;
        const double watts = std::norm(volts(op, lower(from), 0) - volts(op, lower(to), 0)) / ohms;
        EXPECT_NEAR(watts, number(row, "dissipation_w_" + name), 1e-9 * number(row, "source_w")) << name;
        ++checked;
    }
    EXPECT_GE(checked, 2);
}

struct Case {
    std::vector<std::string> arguments;
    double sourceOhms, loadOhms;
};

void expectAgreement(const Case& c) {
    const CalcRun csv = runCalcCommand(withFormat(c.arguments, "csv")),
                  spice = runCalcCommand(withFormat(c.arguments, "spice"));
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(spice.status, 0) << spice.err;
    // The sweep's rows; with the parts' stress asked for, their rows come first.
    std::vector<std::map<std::string, std::string>> rows;
    for (const auto& row : csvRows(csv.out))
        if (!row.at("sweep_frequency_hz").empty()) rows.push_back(row);
    ASSERT_FALSE(rows.empty());
    const std::vector<Plot> plots = simulate(spice.out);
    const Ports ports = portsOf(spice.out);
    std::vector<Simulated> simulated;
    for (const Plot& plot : plots) {
        if (plot.name.find("Operating Point") != std::string::npos) {
            const Simulated op = figuresAt(plot, ports, 0, c.sourceOhms, c.loadOhms);
            if (rows.at(0).count("realised_series") != 0) {
                EXPECT_NEAR(op.attenuationDb, number(rows.at(0), "realised_attenuation_db"), 1e-6);
            } else {
                const char* loss = rows.at(0).count("loss_db") != 0 ? "loss_db" : "attenuation_db";
                EXPECT_NEAR(op.attenuationDb, number(rows.at(0), loss), 1e-6);
                EXPECT_NEAR(op.loadWatts / number(rows.at(0), "load_w"), 1, 1e-9);
                expectDissipations(plot, spice.out, rows.at(0));
            }
            continue;
        }
        const auto& frequencies = plot.values.at("frequency");
        for (size_t point = 0; point < frequencies.size(); ++point)
            simulated.push_back(figuresAt(plot, ports, point, c.sourceOhms, c.loadOhms));
    }
    ASSERT_EQ(simulated.size(), rows.size());
    std::sort(simulated.begin(), simulated.end(),
              [](const Simulated& a, const Simulated& b) { return a.frequency < b.frequency; });
    for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(rows[k].at("sweep_frequency_hz"));
        EXPECT_NEAR(simulated[k].frequency / number(rows[k], "sweep_frequency_hz"), 1, 1e-11);
        EXPECT_NEAR(simulated[k].attenuationDb, number(rows[k], "sweep_attenuation_db"), 1e-6);
        EXPECT_NEAR(simulated[k].phaseDeg, number(rows[k], "sweep_phase_deg"), 1e-6);
        // A near-perfect match is a difference of two close numbers in the simulator.
        const double returnLoss = number(rows[k], "sweep_input_return_loss_db");
        if (returnLoss < 80) {
            EXPECT_NEAR(simulated[k].inputReturnLossDb, returnLoss, 1e-4);
        }
    }
}

TEST(CalcStraysSpice, EveryPadTypeAgreesAtEveryFrequency) {
    if (!ngspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
    const std::vector<std::string> sweep{"--lead-inductance=8n", "--shunt-capacitance=0.5p", "--from-frequency=1M",
                                         "--to-frequency=2G", "--points=7"};
    auto with = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), sweep.begin(), sweep.end());
        return arguments;
    };
    const Case cases[] = {
        {with({"pad", "pi", "--impedance=50", "--attenuation=20"}), 50, 50},
        {with({"pad", "tee", "--source=50", "--load=300", "--attenuation=15"}), 50, 300},
        {with({"pad", "balanced", "--source=600", "--load=150", "--attenuation=30"}), 600, 150},
        {with({"pad", "bridged-tee", "--impedance=75", "--attenuation=10"}), 75, 75},
        {with({"pad", "h-pad", "--source=50", "--load=75", "--attenuation=12"}), 50, 75},
        {with({"pad", "l-pad", "--source=75", "--load=50"}), 75, 50},
        {with({"pad", "l-pad", "--source=50", "--load=300"}), 50, 300},
        {with({"splitter", "--impedance=50", "--ways=4"}), 50, 50},
        // Built from standard values, two parts to a resistor: the parts and their strays.
        {with({"pad", "bridged-tee", "--impedance=50", "--attenuation=6", "--series=E12", "--pair"}), 50, 50},
        {with({"pad", "pi", "--impedance=50", "--attenuation=6", "--series=E12", "--pair"}), 50, 50},
        // Ten points to the decade, as the simulator's decade sweep has them, and equal steps.
        {{"pad", "tee", "--impedance=50", "--attenuation=10", "--from-frequency=1M", "--to-frequency=1G", "--points=31",
          "--lead-inductance=3n"},
         50,
         50},
        {{"pad", "pi", "--impedance=50", "--attenuation=10", "--from-frequency=1M", "--to-frequency=1G", "--points=5",
          "--spacing=linear", "--shunt-capacitance=1p"},
         50,
         50},
        // One frequency, and a sweep of two points.
        {{"pad", "h-pad", "--impedance=600", "--attenuation=40", "--frequency=10M", "--shunt-capacitance=1p"},
         600,
         600},
        {{"splitter", "--impedance=75", "--ways=16", "--from-frequency=10M", "--to-frequency=1G", "--points=2",
          "--lead-inductance=2n"},
         75,
         75},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& argument : c.arguments) line += argument + ' ';
        SCOPED_TRACE(line);
        expectAgreement(c);
    }
}

// Each part with its package's strays, every part of a network on its own and a capacitance
// from each end to ground, ground beside a balanced pad a node of its own: the netlist with
// them and the response printed are one circuit, for every pad type.
TEST(CalcStraysSpice, EveryPadTypeWithPackageStraysAgreesAtEveryFrequency) {
    if (!ngspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
    const std::vector<std::string> sweep{"--strays=package", "--from-frequency=1M", "--to-frequency=3G", "--points=5"};
    const std::vector<std::vector<std::string>> builds = {{"--package=1206"},
                                                          {"--package=0402", "--series=E24", "--pair"},
                                                          {"--package=auto", "--series=E12", "--parts=3"},
                                                          {"--package=axial-0207", "--series=E6", "--parts=4"}};
    const Case pads[] = {
        {{"pad", "pi", "--impedance=50", "--attenuation=20"}, 50, 50},
        {{"pad", "tee", "--source=50", "--load=300", "--attenuation=15"}, 50, 300},
        {{"pad", "balanced", "--source=600", "--load=150", "--attenuation=30"}, 600, 150},
        {{"pad", "bridged-tee", "--impedance=75", "--attenuation=10"}, 75, 75},
        {{"pad", "h-pad", "--source=50", "--load=75", "--attenuation=12"}, 50, 75},
        {{"pad", "l-pad", "--source=75", "--load=50"}, 75, 50},
        {{"splitter", "--impedance=50", "--ways=3"}, 50, 50},
    };
    for (const Case& pad : pads)
        for (const auto& build : builds) {
            Case c = pad;
            c.arguments.insert(c.arguments.end(), build.begin(), build.end());
            c.arguments.insert(c.arguments.end(), sweep.begin(), sweep.end());
            std::string line;
            for (const std::string& argument : c.arguments) line += argument + ' ';
            SCOPED_TRACE(line);
            expectAgreement(c);
        }
}

// The help's example: 0.3 pF across the 2.5 kΩ series arm of a 40 dB Pi pad for 50 Ω leaves about
// 39.1 dB at 100 MHz and 35 dB at 300 MHz. The same capacitance across the shunt arms, beside
// their 51 Ω, changes that by less than 0.01 dB.
TEST(CalcStraysSpice, HelpExampleOfAStrayCapacitance) {
    const CalcRun run = runCalcCommand({"pad", "pi", "--impedance=50", "--attenuation=40", "--shunt-capacitance=0.3p",
                                        "--from-frequency=100M", "--to-frequency=300M", "--points=3", "--format=csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = csvRows(run.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NEAR(number(rows[0], "resistors_R2"), 2499.75, 0.01);
    EXPECT_NEAR(number(rows[0], "sweep_attenuation_db"), 39.1, 0.05);
    EXPECT_NEAR(number(rows[2], "sweep_attenuation_db"), 35.2, 0.05);
    if (!ngspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
    expectAgreement({{"pad", "pi", "--impedance=50", "--attenuation=40", "--shunt-capacitance=0.3p",
                      "--from-frequency=100M", "--to-frequency=300M", "--points=3"},
                     50,
                     50});
}

}  // namespace
