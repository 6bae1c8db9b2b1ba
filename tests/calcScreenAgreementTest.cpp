// The command line and the pad screen agree: for designs of every kind (synthesis, minimum loss,
// levels in watts and volts, analysis of given resistors, unequal impedances) every figure the
// screen shows is printed by `calc pad` with the same digits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/calcRun.h"
#include "tests/headlessRun.h"
#include "tests/padTestSupport.h"

namespace {

// Each case pairs a string of key presses with the `calc` arguments that should describe the same
// design. checkAgreement plays the keys in the program without a display, runs the command
// in-process, and builds the lines it expects from text cut out of the screen at fixed columns and
// rows. The comparison is on characters, not on parsed numbers, so a difference in rounding, unit
// prefix or padding fails as well. The positions and the widths of the gaps are therefore part of
// what is tested, and a change to either layout has to be followed here.
struct Agreement {
    const char* id;
    std::string keys;  // from the main menu
    // The second argument must be the pad type, since checkAgreement reads it from there to find
    // the resistors on the screen.
    std::vector<std::string> arguments;
};

// A position in character cells, as HeadlessRun's text takes it.
struct Place {
    int column, row;
};
// Where the screen shows R1, R2 and R3 (each dissipation one row below), by pad type.
constexpr Place resistorPlaces[3][3] = {
    {{10, 17}, {20, 6}, {30, 17}}, {{12, 6}, {21, 17}, {29, 6}}, {{10, 17}, {20, 6}, {30, 17}}};

// The start of a printed line: two blanks and the name, padded to 18 characters, so "R1" is
// followed by 14 blanks. The name may have at most 16 characters, or the unsigned subtraction
// would wrap.
std::string label(const char* name) {
    std::string text = std::string("  ") + name;
    return text + std::string(18 - text.size(), ' ');
}

// The two ASSERTs leave only this function, so a case that does not run ends here and the caller
// goes on to the next one. A line the command did not print comes back from lineStarting as an
// empty string and fails its comparison.
void checkAgreement(const Agreement& a) {
    SCOPED_TRACE(a.id);
    HeadlessRun screen = runProgram(a.keys);
    ASSERT_EQ(screen.status, 0);
    CalcRun line = runCalcCommand(a.arguments);
    ASSERT_EQ(line.status, 0) << line.err;
    auto cell = [&](int column, int row, int length = 9) { return screen.text(column, row, length); };

    EXPECT_EQ(line.lineStarting("  Attenuation"), label("Attenuation") + cell(27, 20)) << line.out;
    // The row of resistorPlaces; a type other than pi or tee is taken as balanced.
    const int type = a.arguments[1] == "pi" ? 0 : a.arguments[1] == "tee" ? 1 : 2;
    const char* names[3] = {"R1", "R2", "R3"};
    for (int k = 0; k < 3; ++k) {
        // The printed line joins two screen cells: R2 of a pi pad has its value at column 20, row
        // 6 and its dissipation at column 20, row 7.
        const Place p = resistorPlaces[type][k];
        EXPECT_EQ(line.lineStarting("  " + std::string(names[k])),
                  label(names[k]) + cell(p.column, p.row) + "   " + cell(p.column, p.row + 1))
            << line.out;
    }
    if (type == 2) {
        EXPECT_EQ(line.lineStarting("  R4"), label("R4") + cell(20, 13) + "   " + cell(20, 14));
    }
    // The screen shows the source as a power, or as a voltage when it was entered in volts.
    EXPECT_NE(line.lineStarting("  Source level").find(cell(1, 13)), std::string::npos) << cell(1, 13);
    // The screen's watts and volts, and beside them the level in dBm, which the screen does not show.
    const std::string loadLine = line.lineStarting("  Load level");
    // Only this first part is compared, because the dBm figure after it has no counterpart on the
    // screen to check it against.
    const std::string shown = label("Load level") + cell(40, 13) + "   " + cell(40, 14);
    EXPECT_EQ(loadLine.substr(0, shown.size()), shown);
    EXPECT_TRUE(loadLine.ends_with(" dBm")) << loadLine;
    for (auto [name, row] : {std::pair{"  Input ", 23}, std::pair{"  Output ", 24}}) {
        // Four figures of 5, 9, 9 and 4 characters, with the command line's own gaps between them.
        // Only the end of the line is compared, which leaves the text between the name and the
        // figures unchecked.
        const std::string figures =
            cell(14, row, 5) + "  " + cell(20, row) + "  " + cell(31, row) + "     " + cell(43, row, 4);
        EXPECT_TRUE(line.lineStarting(name).ends_with(figures)) << line.lineStarting(name) << " | " << figures;
    }
    // The screen shows this only for some designs, so the line is checked only when the label is
    // there. The label's 15 characters start at column 2, which puts the value at column 17.
    if (screen.text(2, 26, 15) == "Mismatch loss =") {
        EXPECT_EQ(line.lineStarting("  Mismatch loss"), label("Mismatch loss") + cell(17, 26) + " at input end");
    }
}

// The common start of several cases: a 50 ohm pi pad with 20 dB entered. The cursor is then on the
// attenuation, and the cases that append keys count their Down presses from there.
const std::string pi20 = "1 F5" + enterValue("20");

TEST(CalcScreenAgreement, EveryKindOfDesign) {
    // From the attenuation, one to three Downs reach R1, R2 and R3, the fourth the source level
    // and the fifth the load level; Up goes back to the load impedance. The case at the minimum
    // loss sits just above the limit: matching 50 to 75 ohms passes at most 1/3.732 = 0.26795 of
    // the power, and 267.7 mW from 1 W is slightly less, 5.723 dB against 5.719 dB.
    const Agreement agreements[] = {
        {"pi 50/50 20 dB", pi20, {"pad", "pi", "--source=50", "--load=50", "--attenuation=20"}},
        {"tee 600/600 6 dB", "2 F6" + enterValue("6"), {"pad", "tee", "--source=600", "--load=600", "--attenuation=6"}},
        {"balanced 75/75 40 dB",
         "3 F7" + enterValue("40"),
         {"pad", "balanced", "--source=75", "--load=75", "--attenuation=40"}},
        {"pi 50/75 10 dB",
         "1 F5 Up" + enterValue("75") + "Down" + enterValue("10"),
         {"pad", "pi", "--source=50", "--load=75", "--attenuation=10"}},
        {"tee 50/75 10 dB",
         "2 F5 Up" + enterValue("75") + "Down" + enterValue("10"),
         {"pad", "tee", "--source=50", "--load=75", "--attenuation=10"}},
        {"balanced 300/75 at 100 dB",
         "3" + enterValue("300") + "Down" + enterValue("75") + "Down" + enterValue("100"),
         {"pad", "balanced", "--source=300", "--load=75", "--attenuation=100"}},
        {"pi minimum loss 50/75",
         "1 F5 Up" + enterValue("75") + "F8",
         {"pad", "pi", "--source=50", "--load=75", "--minimum-loss"}},
        {"tee minimum loss 50/75",
         "2 F5 Up" + enterValue("75") + "F8",
         {"pad", "tee", "--source=50", "--load=75", "--minimum-loss"}},
        {"levels in watts",
         pi20 + "Down Down Down Down" + enterValue("2") + "Down" + enterValue("10m"),
         {"pad", "pi", "--source=50", "--load=50", "--source-level=2", "--load-level=10m"}},
        {"levels in volts, unequal impedances",
         "2 F5 Up" + enterValue("75") + "Down" + enterValue("10") + "F2 Down Down Down Down" + enterValue("10") +
             "Down" + enterValue("1"),
         {"pad", "tee", "--source=50", "--load=75", "--levels=V", "--source-level=10", "--load-level=1"}},
        {"levels at the minimum loss",
         "1 F5 Up" + enterValue("75") + "Down" + enterValue("10") + "Down Down Down Down" + enterValue("1") + "Down" +
             enterValue("267.7m"),
         {"pad", "pi", "--source=50", "--load=75", "--source-level=1", "--load-level=267.7m"}},
        {"given resistors",
         pi20 + "Down" + enterValue("68") + "Down" + enterValue("220") + "Down" + enterValue("68"),
         {"pad", "pi", "--source=50", "--load=50", "--resistors=68,220,68"}},
        {"given tee resistors, unequal impedances",
         "2 F5 Up" + enterValue("75") + "Down" + enterValue("10") + "Down" + enterValue("18") + "Down" +
             enterValue("47") + "Down" + enterValue("47"),
         {"pad", "tee", "--source=50", "--load=75", "--resistors=18,47,47"}},
        {"given balanced resistors in prefix forms",
         "3 F5" + enterValue("20") + "Down" + enterValue("0k068") + "Down" + enterValue("120") + "Down" +
             enterValue("68"),
         {"pad", "balanced", "--source=50", "--load=50", "--resistors=0k068,120,68"}},
        {"a source of 5 W",
         pi20 + "Down Down Down Down" + enterValue("5"),
         {"pad", "pi", "--source=50", "--load=50", "--attenuation=20", "--source-power=5"}},
    };
    for (const Agreement& a : agreements) checkAgreement(a);
}

}  // namespace
