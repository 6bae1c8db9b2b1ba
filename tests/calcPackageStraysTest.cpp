// Each part with its package's strays: with every parasitic of the table at zero the pad is the
// same, in every format, as without them; with --package=auto each part takes the strays of the
// package chosen for it; and the option's errors. The response against ngspice is in
// calcStraysSpiceTest.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "tests/calcRun.h"
#include "tests/tempDirectory.h"

namespace {

const char* header =
    "name,rated_w,limiting_v,thermal_k_per_w,film_max_c,tcr_ppm_per_k,series_h,parallel_f,ground_f,source\n";

std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The output less the lines that say which strays the response has: the text's from its "With"
// line to the sweep's heading, and the Touchstone file's comments on them.
std::string figuresOnly(const std::string& out) {
    std::istringstream lines(out);
    std::string kept;
    bool saying = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("With ")) saying = true;
        if (line.starts_with("   Frequency")) saying = false;
        if (saying || line.starts_with("! strays") || line.starts_with("! flat:")) continue;
        kept += line + "\n";
    }
    return kept;
}

// The words and numbers of a JSON or Touchstone text, the punctuation between them dropped.
std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> found;
    std::string word;
    for (char c : text) {
        if (std::string(" \n\t,:{}[]").find(c) == std::string::npos) {
            word += c;
            continue;
        }
        if (!word.empty()) found.push_back(word);
        word.clear();
    }
    if (!word.empty()) found.push_back(word);
    return found;
}

std::optional<double> numberIn(const std::string& word) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (word.empty() || end != word.c_str() + word.size()) return std::nullopt;
    return value;
}

// The same words, and numbers equal but for rounding: the pad with its parts apart is solved
// part by part, where without strays it is solved resistor by resistor. A return loss is
// compared as the reflection it stands for, a perfect match's as nearly none.
void expectSameFigures(const std::string& packaged, const std::string& plain) {
    const std::vector<std::string> a = tokens(packaged), b = tokens(plain);
    ASSERT_EQ(a.size(), b.size());
    std::string key;
    for (size_t k = 0; k < a.size(); ++k) {
        const std::optional<double> x = numberIn(a[k]), y = numberIn(b[k]);
        if (!x || !y) {
            EXPECT_EQ(a[k], b[k]) << k;
            key = a[k];
            continue;
        }
        if (key == "\"return_loss_db\"") {
            EXPECT_NEAR(std::pow(10, -*x / 20), std::pow(10, -*y / 20), 1e-12) << key;
        } else {
            EXPECT_NEAR(*x, *y, 1e-9 * std::fabs(*y) + 1e-12) << key << " " << a[k] << " " << b[k];
        }
    }
}

TEST(CalcPackageStrays, WithEveryParasiticAtZeroThePadIsTheSameAsWithout) {
    const TempDirectory directory;
    directory.write("flat.csv", std::string(header) + "flat,1000,10000,derived,155,100,0,0,0,none\n");
    const std::vector<std::vector<std::string>> pads = {
        {"pad", "pi", "--impedance=50", "--attenuation=20", "--series=E24", "--pair"},
        {"pad", "balanced", "--source=600", "--load=150", "--attenuation=30", "--series=E12", "--parts=3"},
        {"pad", "h-pad", "--impedance=50", "--attenuation=12"},
        {"pad", "bridged-tee", "--impedance=75", "--attenuation=10", "--series=E6", "--parts=4"},
        {"splitter", "--impedance=50", "--ways=3"},
    };
    const std::vector<std::string> common{"--package=flat", "--package-table=flat.csv", "--from-frequency=1M",
                                          "--to-frequency=3G", "--points=4"};
    for (const auto& pad : pads)
        for (const char* format : {"json", "touchstone", "spice"}) {
            SCOPED_TRACE(pad[1] + " " + format);
            const CalcRun plain = runCalcCommand(withFormat(with(pad, common), format));
            const CalcRun packaged = runCalcCommand(withFormat(with(with(pad, common), {"--strays=package"}), format));
            ASSERT_EQ(plain.status, 0) << plain.err;
            ASSERT_EQ(packaged.status, 0) << packaged.err;
            // The netlist is the same to the byte: no strays, no node for them.
            if (std::string(format) == "spice") {
                EXPECT_EQ(packaged.out, plain.out);
            } else {
                expectSameFigures(figuresOnly(packaged.out), figuresOnly(plain.out));
            }
        }
}

// A strays-only package: its parasitics act on the response, and with --package=auto the part
// that needs the larger package takes that one's.
TEST(CalcPackageStrays, EachPartTakesTheStraysOfItsOwnPackage) {
    const TempDirectory directory;
    directory.write("two.csv", std::string(header) + "small,0.5,500,derived,155,100,0,0,0,none\n" +
                                   "large,100,5000,derived,155,100,5e-9,0,1e-12,none\n");
    const std::vector<std::string> pad{"pad",
                                       "pi",
                                       "--impedance=50",
                                       "--attenuation=20",
                                       "--strays=package",
                                       "--package=auto",
                                       "--package-table=two.csv",
                                       "--frequency=500M"};
    const CalcRun run = runCalcCommand(withFormat(pad, "spice"));
    ASSERT_EQ(run.status, 0) << run.err;
    // From 1 W R1 dissipates 0.82 W, beyond the small package with the margin of 2; R2 0.16 W
    // and R3 8 mW are not.
    EXPECT_NE(run.out.find("LR1 R1_lead 0 5e-09\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("LR2"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("LR3"), std::string::npos) << run.out;
    // R1's ends: the input and ground, which needs none.
    EXPECT_NE(run.out.find("CGROUND_input input 0 1e-12\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("CGROUND_output"), std::string::npos) << run.out;
    const CalcRun text = runCalcCommand(pad);
    EXPECT_NE(
        text.out.find(
            "With the strays of each part's package\n  small: 0.000 H in series, 0.000 F across, "
            "0.000 F from each end to ground\n  large: 5.000 nH in series, 0.000 F across, 1.000 pF from each end to "
            "ground\n"),
        std::string::npos)
        << text.out;
}

TEST(CalcPackageStrays, TheOptionsErrorsAreOneLineEach) {
    struct Case {
        std::vector<std::string> more;
        std::string error;
    };
    const std::vector<std::string> pad{"pad", "pi", "--impedance=50", "--attenuation=20"};
    const Case cases[] = {
        {{"--strays=package", "--frequency=1G"},
         "--strays=package: needs --package, the package whose strays each part takes"},
        {{"--strays=package", "--package=1206"}, "--strays: needs --frequency, or --from-frequency and --to-frequency"},
        {{"--strays=lead", "--package=1206", "--frequency=1G"},
         "--strays: accepts package, each part with the strays of its package"},
        {{"--strays=package", "--package=1206", "--frequency=1G", "--lead-inductance=1n"},
         "--strays=package and --lead-inductance: contradictory; each part takes its package's strays, or every "
         "resistor the strays given"},
    };
    for (const Case& c : cases) {
        const CalcRun run = runCalcCommand(with(pad, c.more));
        EXPECT_EQ(run.status, 64) << c.more[0];
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "mirdanox calc: " + c.error + "\n");
    }
    // A splitter takes it too; a table, which has no sweep, does not.
    EXPECT_EQ(
        runCalcCommand({"splitter", "--impedance=50", "--package=0603", "--strays=package", "--frequency=1G"}).status,
        0);
    EXPECT_EQ(runCalcCommand({"table", "pi", "--impedance=50", "--from=10", "--to=20", "--step=5", "--package=0603",
                              "--strays=package"})
                  .status,
              64);
}

}  // namespace
