// Every figure the pad screen shows belongs to the one circuit on it: an analysed pad keeps the
// attenuation of its resistors, a pair stored by the finder moves every figure, a load level at
// its shown limit is delivered, and a design that cannot be analysed shows nothing of the last.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/padAnalysis.h"
#include "tests/headlessRun.h"
#include "tests/tempDirectory.h"

namespace {

struct ShownText {
    int column, row;
    const char* text;
};

struct CircuitCase {
    const char* id;
    std::string keys;
    std::vector<ShownText> shown;
};

const std::string analysedBetween50And75 =
    "1 type:50 Enter Down type:75 Enter Down Down type:292.4 Enter Down type:17.61 Enter Down type:292.4 Enter ";

TEST(OneCircuit, EveryFigureBelongsToTheCircuitShown) {
    const CircuitCase cases[] = {
        {"an analysed pad below its minimum loss keeps its attenuation after a source level",
         analysedBetween50And75 + "Down type:5 Enter",
         {{14, 20, "Attenuation = 3.177 dB"}, {54, 11, " Attenuation  3.177 dB"}, {40, 13, " 2.406  W"}}},
        {"... after F2 twice", analysedBetween50And75 + "Down F2 F2", {{54, 11, " Attenuation  3.177 dB"}}},
        {"... after PgDn PgUp", analysedBetween50And75 + "Down PgDn PgUp", {{54, 11, " Attenuation  3.177 dB"}}},
        {"a pair stored by the finder moves the attenuation",
         "1 F5 type:20 Enter Esc 5 Alt+2 type:270 Enter Down Home type:2k7 Space Space Space Space Space Space "
         "Enter S Esc 1",
         {{54, 13, " Value of R2  245.5  Ω"},
          {40, 13, " 10.14 mW"},
          {54, 11, " Attenuation  19.94 dB"},
          {14, 20, "Attenuation = 19.94 dB"}}},
        {"... of the balanced pad too",
         "3 F5 type:20 Enter Esc 5 Alt+2 type:150 Enter Down Home type:1k Space Space Space Space Space Space "
         "Space Enter S Esc 3",
         {{54, 13, " Value of R2  130.4  Ω"},
          {40, 13, " 9.171 mW"},
          {54, 11, " Attenuation  20.38 dB"},
          {14, 20, "Attenuation = 20.38 dB"}}},
        {"a load level at its shown upper limit is delivered",
         "1 type:600 Enter Down type:50 Enter Down Down Down Down Down Down type:21.73m Enter",
         {{56, 18, "250.0 fW to 21.73 mW"}, {40, 13, " 21.73 mW"}, {54, 16, "  Load level  21.73 mW"}}},
        {"a design beyond the resistor bound shows no figures of the design before",
         "1 type:10k Enter Down type:10k Enter Down type:20 Enter Home type:126.03 Enter",
         {{54, 13, " Value of R2  10.01 GΩ"},
          {40, 13, "        W"},
          {40, 14, "        V"},
          {10, 18, "        W"},
          {14, 20, "                      "},
          {2, 23, "           "}}},
    };
    for (const CircuitCase& c : cases) {
        SCOPED_TRACE(c.id);
        HeadlessRun run = runProgram(c.keys);
        EXPECT_EQ(run.status, 0);
        for (const ShownText& shown : c.shown) {
            std::string text = shown.text;
            int cells = 0;
            for (unsigned char ch : text) cells += (ch & 0xC0) != 0x80;
            EXPECT_EQ(run.text(shown.column, shown.row, cells), text) << shown.column << "," << shown.row;
        }
    }
}

// The voltage across the load of a pad built in ngspice: the source as an EMF of 2 sqrt(W Zs)
// behind Zs between nodes in and 0. `arms` are the pad's resistors as netlist lines; the load lies
// between nodes out and ret.
double ngspiceLoadVolts(double sourceWatts, double zs, double zl, const std::string& arms) {
    TempDirectory directory;
    {
        std::ofstream netlist("pad.cir");
        netlist << "pad\nV1 emf 0 DC " << 2 * std::sqrt(sourceWatts * zs) << "\nRS emf in " << zs << "\n"
                << arms << "RL out ret " << zl << "\n.control\nop\nprint v(out,ret)\n.endc\n.end\n";
    }
    FILE* run = popen("ngspice -b pad.cir 2>&1", "r");
    if (run == nullptr) return -1;
    double volts = -1;
    char line[512];
    while (std::fgets(line, sizeof line, run) != nullptr) std::sscanf(line, " v(out,ret) = %lf", &volts);
    pclose(run);
    return volts;
}

double shownValue(const HeadlessRun& run, int column, int row) {
    std::string text = run.text(column, row, 9);
    double value = std::stod(text);
    if (text.find('m') != std::string::npos) value /= 1000;
    return value;
}

// The figures the screen shows for the mended cases, against the circuit built in ngspice.
TEST(OneCircuit, CircuitSimulatorAgreesWithTheScreen) {
    const struct {
        const char* id;
        std::string keys;
        double sourceWatts, zs, zl;
        std::string arms;
        double attenuationDb;
    } cases[] = {
        {"analysed below its minimum loss", analysedBetween50And75 + "Down type:5 Enter", 5, 50, 75,
         "R1 in 0 292.4\nR2 in out 17.61\nR3 out 0 292.4\nVret ret 0 0\n", 3.177},
        {"pair stored into the Pi pad",
         "1 F5 type:20 Enter Esc 5 Alt+2 type:270 Enter Down Home type:2k7 Space Space Space Space Space Space "
         "Enter S Esc 1",
         1, 50, 50, "R1 in 0 61.1111\nR2 in out 245.4545\nR3 out 0 61.1111\nVret ret 0 0\n", 19.94},
        {"pair stored into the balanced pad",
         "3 F5 type:20 Enter Esc 5 Alt+2 type:150 Enter Down Home type:1k Space Space Space Space Space Space "
         "Space Enter S Esc 3",
         1, 50, 50, "R1 in 0 61.1111\nR2 in out 130.4348\nR4 0 ret 130.4348\nR3 out ret 61.1111\n", 20.38},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        HeadlessRun run = runProgram(c.keys);
        const double volts = ngspiceLoadVolts(c.sourceWatts, c.zs, c.zl, c.arms);
        ASSERT_GT(volts, 0) << "ngspice did not run";
        const double loadWatts = volts * volts / c.zl;
        EXPECT_NEAR(shownValue(run, 40, 13), loadWatts, loadWatts * 0.0005);  // four digits
        EXPECT_NEAR(10 * std::log10(c.sourceWatts / loadWatts), c.attenuationDb, 0.005);
        EXPECT_EQ(run.text(54, 11, 22).substr(14, 5), std::to_string(c.attenuationDb).substr(0, 5));
    }
}

// The same circuits as the engine analyses them.
TEST(OneCircuit, TheEngineAgrees) {
    engine::PadAnalysis below = engine::analysePad({engine::PadType::pi, 50, 75, {292.4, 17.61, 292.4}, 5});
    EXPECT_NEAR(below.attenuationDb, 3.177, 0.0005);
    EXPECT_NEAR(below.loadWatts, 2.406, 0.0005);
    engine::PadAnalysis stored =
        engine::analysePad({engine::PadType::pi, 50, 50, {61.111, 270.0 * 2700 / 2970, 61.111}, 1});
    EXPECT_NEAR(stored.attenuationDb, 19.94, 0.005);
    EXPECT_NEAR(stored.loadWatts, 10.14e-3, 0.005e-3);
}

}  // namespace
