// Parts hot at full power against an independent solution: each part's rise is its dissipation
// times its package's thermal resistance, its value moves by its coefficient either way from
// 25 °C, and the pad with every part so moved, simulated by ngspice from the printed netlist with
// the hot values written into it (driven from the input, then from the output), has the
// attenuation and return losses the command prints.
#include <cmath>
#include <complex>
#include <sstream>

#include "tests/calcRun.h"
#include "tests/spiceOperatingPoint.h"

namespace {

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The part rows of a CSV report by part name in lower case, and its one row of the pad.
std::map<std::string, std::map<std::string, std::string>> partRows(const std::string& csv) {
    std::map<std::string, std::map<std::string, std::string>> rows;
    for (const auto& row : csvRows(csv)) rows[lower(row.at("stress_part"))] = row;
    return rows;
}

// The netlist with every pad part at `ohms` (by part name in lower case), and with the source
// moved to the output when `fromOutput`: the source's EMF then nothing, and an EMF of 1 V behind
// the load's resistance in place of the load.
std::string hotNetlist(const std::string& netlist, const std::map<std::string, double>& ohms, bool fromOutput) {
    std::istringstream lines(netlist);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name, from, to, value;
        words >> name >> from >> to >> value;
        std::ostringstream written;
        written.precision(17);
        if (const auto found = ohms.find(lower(name)); found != ohms.end()) {
            written << name << ' ' << from << ' ' << to << ' ' << found->second;
        } else if (fromOutput && name.starts_with("VSOURCE")) {
            written << name << ' ' << from << ' ' << to << " DC 0";
        } else if (fromOutput && (name == "RLOAD" || name == "RLOAD1")) {
            written << "VDRIVE drive " << to << " DC 1\nRDRIVE drive " << from << ' ' << value;
        } else {
            written << line;
        }
        out += written.str() + "\n";
    }
    return out;
}

double at(const std::map<std::string, double>& volts, const std::string& node) {
    const auto found = volts.find(node);
    EXPECT_NE(found, volts.end()) << node;
    return found == volts.end() ? 0 : found->second;
}

// The nodes of the input and of the first output, as the netlist names them.
struct Ports {
    std::string emfPlus = "source_emf", emfMinus = "0", inPlus = "input", inMinus = "0", outPlus = "output",
                outMinus = "0";
};

Ports portsOf(const std::string& netlist) {
    auto has = [&](const std::string& node) { return netlist.find(' ' + node + ' ') != std::string::npos; };
    Ports ports;
    if (has("source_emf_p")) ports.emfPlus = "source_emf_p", ports.emfMinus = "source_emf_n";
    if (has("input_p")) ports.inPlus = "input_p";
    if (has("input_n")) ports.inMinus = "input_n";
    if (has("output_p")) ports.outPlus = "output_p", ports.outMinus = "output_n";
    if (has("output1")) ports.outPlus = "output1";
    return ports;
}

double reflection(double volts, double emf, double ohms) {
    const double amps = (emf - volts) / ohms;
    const double z = volts / amps;
    return std::fabs((z - ohms) / (z + ohms));
}

struct Case {
    std::vector<std::string> arguments;
    double sourceOhms, loadOhms;
    double ambientC, kelvinPerWatt, tcr;  // the package's thermal resistance, the coefficient in force
};

void expectHotPad(const Case& c) {
    const CalcRun csv = runCalcCommand(withFormat(c.arguments, "csv"));
    const CalcRun spice = runCalcCommand(withFormat(c.arguments, "spice"));
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(spice.status, 0) << spice.err;
    const auto rows = partRows(csv.out);
    ASSERT_FALSE(rows.empty());
    const Ports ports = portsOf(spice.out);
    for (int sign : {1, -1}) {
        SCOPED_TRACE(sign);
        std::map<std::string, double> hot;
        for (const auto& [name, row] : rows) {
            const double rise = number(row, "stress_dissipation_w") * c.kelvinPerWatt;
            EXPECT_NEAR(number(row, "stress_hot_rise_k"), rise, 1e-9 * rise + 1e-12) << name;
            const double ohms = number(row, "stress_ohms") * (1 + sign * c.tcr * 1e-6 * (c.ambientC + rise - 25));
            EXPECT_NEAR(number(row, sign > 0 ? "stress_hot_ohms_tcr_positive" : "stress_hot_ohms_tcr_negative"), ohms,
                        1e-9 * ohms)
                << name;
            hot[name] = ohms;
        }
        const std::string key = sign > 0 ? "hot_tcr_positive_" : "hot_tcr_negative_";
        const auto& pad = rows.begin()->second;
        // From the input: the load's power against the available power, and the input's match.
        const std::map<std::string, double> forward = operatingPoint(hotNetlist(spice.out, hot, false));
        const double emf = at(forward, ports.emfPlus) - at(forward, ports.emfMinus);
        const double input = at(forward, ports.inPlus) - at(forward, ports.inMinus);
        const double load = at(forward, ports.outPlus) - at(forward, ports.outMinus);
        const double attenuation = 10 * std::log10(emf * emf / (4 * c.sourceOhms) / (load * load / c.loadOhms));
        EXPECT_NEAR(number(pad, key + "attenuation_db"), attenuation, 1e-7);
        EXPECT_NEAR(std::pow(10, -number(pad, key + "input_return_loss_db") / 20), reflection(input, emf, c.sourceOhms),
                    1e-9);
        // From the output, the input terminated by the source's resistance.
        const std::map<std::string, double> backward = operatingPoint(hotNetlist(spice.out, hot, true));
        const double output = at(backward, ports.outPlus) - at(backward, ports.outMinus);
        EXPECT_NEAR(std::pow(10, -number(pad, key + "output_return_loss_db") / 20), reflection(output, 1, c.loadOhms),
                    1e-9);
    }
}

TEST(CalcHotParts, EveryPadTypeHotAgreesWithTheHotValuesSimulated) {
    if (!ngspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
    // 0805: 0.125 W at 70 °C to nothing at 155 °C, 680 K/W; ±100 ppm/K. A 2512: 85 K/W.
    const std::vector<std::string> in0805{"--package=0805", "--ambient=40"};
    const std::vector<std::string> in2512Cold{"--package=2512", "--ambient=-40", "--tcr=250"};
    const Case cases[] = {
        {{"pad", "pi", "--impedance=50", "--attenuation=20", "--source-power=0.1"}, 50, 50, 40, 680, 100},
        {{"pad", "tee", "--source=50", "--load=300", "--attenuation=15", "--source-power=0.2", "--series=E24",
          "--pair"},
         50,
         300,
         40,
         680,
         100},
        {{"pad", "balanced", "--source=600", "--load=150", "--attenuation=30", "--source-power=2", "--series=E12",
          "--parts=3"},
         600,
         150,
         -40,
         85,
         250},
        {{"pad", "bridged-tee", "--impedance=75", "--attenuation=10", "--source-power=0.1"}, 75, 75, 40, 680, 100},
        {{"pad", "h-pad", "--source=50", "--load=75", "--attenuation=12", "--source-power=1", "--series=E6",
          "--parts=4"},
         50,
         75,
         -40,
         85,
         250},
        {{"pad", "l-pad", "--source=75", "--load=50", "--source-power=0.1"}, 75, 50, 40, 680, 100},
        {{"splitter", "--impedance=50", "--ways=3", "--source-power=0.1", "--series=E24", "--pair"},
         50,
         50,
         40,
         680,
         100},
    };
    for (Case c : cases) {
        const std::vector<std::string>& package = c.ambientC < 0 ? in2512Cold : in0805;
        c.arguments.insert(c.arguments.end(), package.begin(), package.end());
        SCOPED_TRACE(c.arguments[1]);
        expectHotPad(c);
    }
}

}  // namespace

namespace {

// A part built as several of the largest package shares its power among them: the worked
// example's input arm, 8.119 W in 17 2512s of 85 K/W each, rises 8.119 / 17 * 85 K.
TEST(CalcHotParts, APartOfSeveralPackagesSharesItsPowerAmongThem) {
    const CalcRun run = runCalcCommand({"pad", "pi", "--impedance=50", "--attenuation=20", "--source-power=10",
                                        "--series=E24", "--package=auto", "--ambient=40", "--format=csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = partRows(run.out);
    const auto& r1 = rows.at("r1");
    ASSERT_EQ(r1.at("stress_package_count"), "17");
    EXPECT_NEAR(number(r1, "stress_hot_rise_k"), number(r1, "stress_dissipation_w") / 17 * 85, 1e-9);
    // The output arm in a 1206 alone: 0.25 W, 340 K/W.
    const auto& r3 = rows.at("r3");
    EXPECT_EQ(r3.at("stress_package_name"), "1206");
    EXPECT_NEAR(number(r3, "stress_hot_rise_k"), number(r3, "stress_dissipation_w") * 340, 1e-9);
}

}  // namespace
