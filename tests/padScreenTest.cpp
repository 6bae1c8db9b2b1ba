// The pad design screen end to end: designs, analyses, limits, keys and the results panel, driven
// by key scripts on the headless front-end and checked cell by cell.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "entry/entryState.h"
#include "pads/padData.h"
#include "pads/recalculatePad.h"
#include "screen/textScreen.h"
#include "shell/shellState.h"
#include "tests/headlessRun.h"
#include "tests/padTestSupport.h"

namespace {

// Plays key scripts through the whole program and compares the screen it leaves with expected
// texts at given columns and rows, both counted from 0. A script opens a pad with 1, 2 or 3,
// usually takes 50 ohm impedances with F5, which also moves the cursor to the attenuation, and
// then types values and moves between rows 9 and 16. Tables of scenarios go through
// checkScenario(), which starts a new run for each. Where the screen cannot show enough, the tests
// read the pad data that the run left behind.
struct Cell {
    int column, row;
    std::string text;
};

// Cells that are not listed are not compared, so a scenario names just what its keys should
// affect.
struct Scenario {
    const char* id;
    std::string keys;
    std::vector<Cell> cells;
};

// The ASSERT leaves this helper only, not the calling test, so the remaining scenarios of a table
// still run. The trace puts the id into each failure message.
void checkScenario(const Scenario& scenario) {
    SCOPED_TRACE(scenario.id);
    HeadlessRun run = runProgram(scenario.keys);
    ASSERT_EQ(run.status, 0);
    // The width comes from cellCount() and not from the byte length, since signs such as Ω take
    // several bytes in the source but one cell on the screen.
    for (const Cell& cell : scenario.cells)
        EXPECT_EQ(run.text(cell.column, cell.row, cellCount(cell.text)), cell.text)
            << "at (" << cell.column << ", " << cell.row << ")";
}

// The pad data the run left.
PadState& padsOf(const HeadlessRun& run) {
    return run.program->ctx.pads;
}

// The start of many scripts: a matched 20 dB Pi pad between 50 ohms with 1 W, with the cursor left
// on the attenuation row. From there one Down reaches R1 and one Up the load impedance.
const std::string pi20 = "1 F5" + enterValue("20");
const std::string blankResults(56, ' ');

TEST(PadScreen, PiPadOfTwentyDecibels) {
    // The figures follow from 1 W at 20 dB: the load gets 10 mW, which is sqrt(0.01 * 50) = 707.1
    // mV. The match is perfect, so the return loss is shown as above 200 dB and the mismatch rows
    // stay blank.
    checkScenario({"pi 50/50 20 dB 1 W",
                   pi20,
                   {{20, 6, " 247.5  Ω"},
                    {20, 7, " 163.6 mW"},
                    {10, 17, " 61.11  Ω"},
                    {10, 18, " 818.2 mW"},
                    {30, 17, " 61.11  Ω"},
                    {30, 18, " 8.182 mW"},
                    {1, 12, " 50.00  Ω"},
                    {1, 13, " 1.000  W"},
                    {40, 12, " 50.00  Ω"},
                    {40, 13, " 10.00 mW"},
                    {40, 14, " 707.1 mV"},
                    {14, 20, "Attenuation ="},
                    {27, 20, " 20.00 dB"},
                    {15, 22, "Rho    VSWR    Return loss  Angle"},
                    {2, 23, "At Input... 0.000  1.000 :1  >200.0 dB     0°  S11"},
                    {2, 24, "At Output.. 0.000  1.000 :1  >200.0 dB     0°  S22"},
                    {0, 26, blankResults},
                    {0, 27, blankResults},
                    {54, 9, " Source ohms  50.00  Ω"},
                    {54, 10, "   Load ohms  50.00  Ω"},
                    {54, 11, " Attenuation  20.00 dB"},
                    {54, 12, " Value of R1  61.11  Ω"},
                    {54, 13, " Value of R2  247.5  Ω"},
                    {54, 14, " Value of R3  61.11  Ω"},
                    {54, 15, "Source level  1.000  W"},
                    {54, 16, "  Load level  10.00 mW"},
                    {52, 20, "Use ←↑↓→ 0-9 EGMkmnpu Esc "}}});
}

TEST(PadScreen, AnalysedPads) {
    // A typed resistor is analysed as it stands, and the attenuation then shows the result and no
    // longer the 20 dB asked for. The angle tells the side of the mismatch: 53.4 ohms at the Pi
    // input is above 50 and gives 0°, 48.0 ohms at the Tee input is below and gives 180°. The
    // return loss is -20 * log10(Rho), 29.65 dB for a Rho of 0.0329. Typing an attenuation again
    // synthesises a matched pad and replaces the entered resistors.
    const Scenario scenarios[] = {
        {"pi 68/220/68",
         pi20 + "Down" + enterValue("68") + "Down" + enterValue("220") + "Down" + enterValue("68"),
         {{2, 23, "At Input... 0.033  1.068 :1   29.65 dB     0°  S11"},
          {2, 24, "At Output.. 0.033  1.068 :1   29.65 dB     0°  S22"},
          {2, 26, "Mismatch loss = 0.005 dB at input end"},
          {14, 20, "Attenuation = 18.44 dB"},
          {10, 17, " 68.00  Ω"},
          {10, 18, " 784.5 mW"},
          {20, 6, " 220.0  Ω"},
          {20, 7, " 189.6 mW"},
          {30, 17, " 68.00  Ω"},
          {30, 18, " 10.52 mW"},
          {40, 13, " 14.31 mW"},
          {66, 11, "  18.44 dB"}}},
        {"tee 39/10/39",
         "2 F5" + enterValue("20") + "Down" + enterValue("39") + "Down" + enterValue("10") + "Down" + enterValue("39"),
         {{2, 23, "At Input... 0.021  1.042 :1   33.76 dB   180°  S11"},
          {2, 24, "At Output.. 0.021  1.042 :1   33.76 dB   180°  S22"},
          {2, 26, "Mismatch loss = 0.002 dB at input end"},
          {14, 20, "Attenuation = 19.74 dB"},
          {12, 6, " 39.00  Ω"},
          {21, 17, " 10.00  Ω"},
          {29, 6, " 39.00  Ω"}}},
        {"a matched design again removes the mismatch line",
         pi20 + "Down" + enterValue("68") + "Up" + enterValue("20"),
         {{0, 26, blankResults}, {14, 20, "Attenuation = 20.00 dB"}, {10, 17, " 61.11  Ω"}}},
        {"balanced R2 of 120 ohms",
         "3 F5" + enterValue("20") + "Down Down" + enterValue("120"),
         {{20, 6, " 120.0  Ω"},
          {20, 13, " 120.0  Ω"},
          {19, 16, "┤ R4 = R2 ├"},
          {10, 17, " 61.11  Ω"},
          {14, 20, "Attenuation = 19.78 dB"}}},
    };
    for (const Scenario& scenario : scenarios) checkScenario(scenario);
    HeadlessRun run = runProgram("3 F5" + enterValue("20") + "Down Down" + enterValue("120"));
    // The record holds one arm of 120 ohms. The analysis needs both arms in series, 240 ohms.
    EXPECT_EQ(engine::seriesResistance(PadType::balanced, padRecord(padsOf(run), PadType::balanced).resistors()), 240);
}

TEST(PadScreen, MatchingPads) {
    // 50 to 75 ohms cannot be matched below 5.723 dB, so changing the load raises a 3 dB design to
    // that value, which is also what F8 selects. There one resistor nearly vanishes from the
    // circuit: R3 of the Pi grows to 194.5 kΩ and R1 of the Tee shrinks to 19.28 mΩ. At 10 dB the
    // load gets 100 mW, sqrt(0.1 * 75) = 2.739 V.
    const Scenario scenarios[] = {
        {"50 to 75 ohms at 3 dB is raised to the minimum loss",
         "1 F5" + enterValue("3") + "Up" + enterValue("75"),
         {{54, 10, "   Load ohms  75.00  Ω"},
          {54, 11, " Attenuation  5.723 dB"},
          {66, 12, "  86.60  Ω"},
          {66, 13, "  43.33  Ω"},
          {66, 14, "  194.5 kΩ"},
          {14, 20, "Attenuation = 5.723 dB"}}},
        {"F8 on the Pi pad",
         "1 F5 Up" + enterValue("75") + "F8",
         {{66, 11, "  5.723 dB"}, {66, 12, "  86.60  Ω"}, {66, 13, "  43.33  Ω"}, {66, 14, "  194.5 kΩ"}}},
        {"F8 on the Tee pad",
         "2 F5 Up" + enterValue("75") + "F8",
         {{12, 6, " 19.28 mΩ"}, {21, 17, " 86.54  Ω"}, {29, 6, " 43.30  Ω"}}},
        {"pi 50 to 75 ohms at 10 dB",
         "1 F5 Up" + enterValue("75") + "Down" + enterValue("10"),
         {{10, 17, " 77.11  Ω"},
          {20, 6, " 87.14  Ω"},
          {30, 17, " 207.4  Ω"},
          {40, 13, " 100.0 mW"},
          {40, 14, " 2.739  V"},
          {2, 23, "At Input... 0.000  1.000 :1  >200.0 dB     0°  S11"}}},
        {"tee 50 to 75 ohms at 10 dB",
         "2 F5 Up" + enterValue("75") + "Down" + enterValue("10"),
         {{12, 6, " 18.08  Ω"}, {21, 17, " 43.03  Ω"}, {29, 6, " 48.63  Ω"}}},
    };
    for (const Scenario& scenario : scenarios) checkScenario(scenario);
    // The flag has no cell of its own in these scenarios, so it is read from the data after the
    // same keys as in the first one.
    HeadlessRun run = runProgram("1 F5" + enterValue("3") + "Up" + enterValue("75"));
    EXPECT_TRUE(padsOf(run).matchingPad);
}

TEST(PadScreen, LimitsLineBelongsToTheSelectedRow) {
    // Unequal impedances make the limits depend on the design: the lowest attenuation becomes
    // 5.723 dB, and the resistor limits scale with sqrt(50 * 75) = 61.24 ohms.
    const std::string pi = "1 F5 Up" + enterValue("75") + "Down" + enterValue("10");
    const std::string tee = "2 F5 Up" + enterValue("75") + "Down" + enterValue("10");
    struct Case {
        const char* id;
        std::string keys;
        const char* line;
    };
    // The level limits agree with each other. At 5.723 dB a 1 W source gives the load at most
    // 267.7 mW, which is sqrt(0.2677 * 75) = 4.481 V. The source volts are those of 1 mW and 10 kW
    // in 50 ohms, 223.6 mV and 707.1 V. Three Up keys from the attenuation pass rows 10 and 9 and
    // wrap round to the load level on row 16.
    const Case cases[] = {
        {"source ohms", "1", " 1.000  Ω to 10.00 kΩ"},
        {"attenuation 50/50", "1 F5", " 0.001 dB to 126.0 dB"},
        {"attenuation 50/75", pi, " 5.723 dB to 126.0 dB"},
        {"pi resistors", pi + "Down", " 6.124 mΩ to 61.24 MΩ"},
        {"tee resistors", tee + "Down Down Down", " 61.24 µΩ to 612.4 kΩ"},
        {"source watts", pi + "Down Down Down Down", " 1.000 mW to 10.00 kW"},
        {"load watts", pi + "Up Up Up", " 250.0 fW to 267.7 mW"},
        {"source volts", pi + "F2 Up Up Up Up", " 223.6 mV to 707.1  V"},
        {"load volts", pi + "F2 Up Up Up", " 4.330 µV to 4.481  V"},
    };
    for (const Case& c : cases) {
        HeadlessRun run = runProgram(c.keys);
        EXPECT_EQ(run.text(55, 18, 21), c.line) << c.id;
    }
}

TEST(PadScreen, RowSelectionAndPadTypeKeys) {
    struct Case {
        const char* id;
        std::string keys;
        int row;
        PadType pad;
    };
    // Until both impedances are known the cursor moves between rows 9 and 10 only. With a design
    // it runs from 9 to 16 and wraps at both ends: six Down keys from row 11 end on row 9. The pad
    // types wrap as well, from balanced to Pi and back.
    const Case cases[] = {
        {"down on row 10 before the impedances", "1 Down Down", 9, PadType::pi},
        {"up on row 9 before the impedances", "1 Up", 10, PadType::pi},
        {"down on row 16 wraps to 9", "1 F5 Down Down Down Down Down Down", 9, PadType::pi},
        {"up on row 9 wraps to 16", "1 F5 Up Up Up", 16, PadType::pi},
        {"F5 on an impedance row selects the attenuation", "1 Down F6", 11, PadType::pi},
        {"F5 on row 13 keeps the row", "1 F5 Down Down F5", 13, PadType::pi},
        {"page down from balanced", "3 PgDn", 9, PadType::pi},
        {"page up from Pi", "1 PgUp", 9, PadType::balanced},
        {"alt+C before the impedances does nothing", "1 Down Alt+C", 10, PadType::pi},
        {"alt+C resets and selects row 9", pi20 + "Down Alt+C", 9, PadType::pi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HeadlessRun run = runProgram(c.keys);
        // The selected row is checked twice, in the data here and by its colour on the screen
        // below, since either could change without the other.
        EXPECT_EQ(screenRowOf(padsOf(run).currentRow), c.row);
        EXPECT_EQ(padsOf(run).currentPad, c.pad);
        // Column 58 falls on a letter in the labels of all eight rows, so one column serves every
        // case.
        EXPECT_EQ(run.colours(58, c.row, 1), "b2");  // a letter of the highlighted label
    }
}

TEST(PadScreen, PendingEntriesAndLimits) {
    struct Case {
        const char* id;
        std::string keys;
        PadType pad;
        // A pointer to member lets each table row name the field that its keys should change or
        // leave alone.
        double PadRecord::*field;
        double value;
    };
    // typeValue() leaves the entry pending, enterValue() completes it. PgDn completes a pending 30
    // dB on the Pi pad, while the Tee keeps the 20 dB it received with the first design. A refused
    // value leaves the old one in place. Levels are converted: 2 W in and 10 mW out is a ratio of
    // 200, so 23.01 dB, and 10 V across 50 ohms is 2 W.
    const Case cases[] = {
        {"a typed value is entered before the pad type changes", pi20 + typeValue("30") + "PgDn", PadType::pi,
         &PadRecord::attenuationDb, 30},
        {"the other type got the first design", pi20 + typeValue("30") + "PgDn", PadType::tee,
         &PadRecord::attenuationDb, 20},
        {"Esc drops a typed value", pi20 + typeValue("30") + "Esc", PadType::pi, &PadRecord::attenuationDb, 20},
        {"the upper limit as shown is accepted", "1 F5 Up" + enterValue("10k"), PadType::pi, &PadRecord::loadOhms,
         10000},
        {"above the upper limit is refused", "1 F5 Up" + enterValue("10.01k"), PadType::pi, &PadRecord::loadOhms, 50},
        {"130 dB is refused", pi20 + enterValue("130"), PadType::pi, &PadRecord::attenuationDb, 20},
        {"a load level sets the attenuation",
         pi20 + "Down Down Down Down" + enterValue("2") + "Down" + enterValue("10m"), PadType::pi,
         &PadRecord::attenuationDb, 10 * std::log10(200.0)},
        {"a source level in volts", pi20 + "F2 Down Down Down Down" + enterValue("10"), PadType::pi,
         &PadRecord::sourceWatts, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HeadlessRun run = runProgram(c.keys);
        EXPECT_EQ(run.status, 0);
        // The tolerance is relative, 2e-8 for a value of 20, so rounding to the four digits of the
        // display would be noticed.
        EXPECT_NEAR(padRecord(padsOf(run), c.pad).*c.field, c.value, c.value * 1e-9);
    }
    // The data alone cannot show what a refused entry leaves on the screen, so the label and value
    // of the row are read as well.
    HeadlessRun refused = runProgram(pi20 + enterValue("130"));
    EXPECT_EQ(refused.text(54, 11, 22), " Attenuation  20.00 dB");  // the old value over "  Error"
    // Although the record stores 2 W, both places that show the source level must keep to the
    // volts chosen with F2.
    HeadlessRun volts = runProgram(pi20 + "F2 Down Down Down Down" + enterValue("10"));
    EXPECT_EQ(volts.text(1, 13, 9), " 10.00  V");
    EXPECT_EQ(volts.text(54, 15, 22), "Source level  10.00  V");
}

TEST(PadScreen, ScreenKeys) {
    // F10 marks a link only once a design exists; with impedances alone the key has no visible
    // effect. Alt+C blanks the impedances too, not just the attenuation and the results. The last
    // two scenarios look at the lower arm: PgUp draws the R4 box of the balanced pad, and PgDn has
    // to replace it with the plain line and wipe the R4 value beneath.
    const Scenario scenarios[] = {
        {"F10 shows the link mark", pi20 + "F10", {{54, 10, "*  Load ohms"}}},
        {"a second F10 removes it", pi20 + "F10 F10", {{54, 10, "   Load ohms"}}},
        {"F10 needs a design", "1 F5 F10", {{54, 10, "   Load ohms"}}},
        {"alt+C blanks the design and the results",
         pi20 + "Alt+C",
         {{54, 11, " Attenuation        dB"},
          {66, 9, "         Ω"},
          {0, 20, std::string(52, ' ')},
          {0, 23, blankResults}}},
        {"the first pass shows an empty design",
         "1",
         {{54, 9, " Source ohms         Ω"},
          {54, 11, " Attenuation        dB"},
          {54, 15, "Source level         W"},
          {1, 12, "         "},
          {20, 6, "         "},
          {54, 10, "   Load ohms"},
          {0, 20, std::string(52, ' ')}}},
        {"no source voltage before the source has a power",
         "1 F2" + enterValue("126"),
         {{1, 12, " 126.0  Ω"}, {1, 13, "         "}, {54, 15, "Source level         V"}}},
        {"PgUp shows the balanced pad", "1 PgUp", {{19, 16, "┤ R4 = R2 ├"}}},
        {"PgDn from the balanced pad shows the Pi pad",
         "3 PgDn",
         {{7, 16, "0───────┴─────────────────┴───────0"}, {19, 17, "           "}}},
    };
    for (const Scenario& scenario : scenarios) checkScenario(scenario);
    // The source power is already 1 W in the data, although the screen still shows the source
    // level as blank.
    HeadlessRun run = runProgram("1");
    EXPECT_EQ(run.program->ctx.entry.cursorColumn, 3);
    EXPECT_EQ(padsOf(run).sharedSourceWatts, 1.0);
}

// With the cursor on an impedance row any recalculation resynthesises the pad from its
// attenuation, replacing entered resistors: the pad is matched again.
TEST(PadScreen, ImpedanceRowResynthesises) {
    // Neither key changes an impedance or a resistor. F2 switches the unit of the levels and the
    // pair of page keys returns to the same pad, yet both recalculate it.
    for (const char* key : {"F2", "PgDn PgUp"}) {
        SCOPED_TRACE(key);
        // Two Up keys from R1 pass the attenuation and stop on the load impedance.
        HeadlessRun run = runProgram(pi20 + "Down" + enterValue("68") + "Up Up " + key);
        const PadRecord& pi = padRecord(padsOf(run), PadType::pi);
        // The entered 68 ohms must be gone, and the input is back at exactly 50 ohms.
        EXPECT_NE(pi.r1, 68);
        EXPECT_NEAR(padsOf(run).inputOhms, 50, 1e-9);
        // The new design starts from the analysed loss and not from the 20 dB typed at first.
        EXPECT_NEAR(pi.attenuationDb, 19.632, 0.001);  // as analysed with R1 = 68 ohms
    }
}

// Between two 10 kOhm impedances the series arm of a Pi pad leaves the entered bound near
// 126.02 dB: such a first design is not analysed and shows no results.
TEST(PadScreen, SeriesArmBeyondTheBound) {
    // F10 at the end tries to link the design. It must be refused here, because linking needs
    // valid resistors.
    HeadlessRun run =
        runProgram("1" + enterValue("10k") + "Down" + enterValue("10k") + "Down" + enterValue("126.03") + "F10");
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(padsOf(run).resistorsValid);
    EXPECT_FALSE(padsOf(run).zoLinked);
    // R2 is still stored, at about 1.0011e10 ohms, so it is the bound and not a failed synthesis
    // that makes the resistors invalid.
    EXPECT_GT(padRecord(padsOf(run), PadType::pi).r2, engine::enteredResistorBound);
    // Both the attenuation line and the first line of the match table stay blank, so no
    // half-finished result is shown.
    EXPECT_EQ(run.text(0, 20, 52), std::string(52, ' '));
    EXPECT_EQ(run.text(0, 23, 52), std::string(52, ' '));
}

// Called from the second-resistor finder's screen, the recalculation draws only the first six
// values of the current pad, at column 67 of rows 15 to 20.
TEST(PadScreen, RecalculationForTheFinderScreen) {
    // Filled in by hand: only the screen is set, and the checks below read nothing else from this
    // run.
    HeadlessRun run;
    run.screen = runPadVisits({PadType::pi, pi20,
                               [](ProgramState& ctx) {
                                   // Wipes all 80 columns and 29 rows between the two visits, so
                                   // whatever is found afterwards was drawn by the recalculation
                                   // and is not left over from the pad screen.
                                   clearWindow(ctx, 0, {0, 0, 79, 28});
                                   PadRecalculation how;
                                   // Only the view is changed; the other settings keep their
                                   // defaults.
                                   how.view = PadView::finderDetails;
                                   recalculatePad(ctx, how);
                               },
                               ""});
    // In the order of the pad rows: source ohms, load ohms, attenuation, R1, R2 and R3. Screen row
    // 15 shows the first, so the index is row - 15.
    const char* values[] = {" 50.00  Ω", " 50.00  Ω", " 20.00 dB", " 61.11  Ω", " 247.5  Ω", " 61.11  Ω"};
    for (int row = 0; row <= 28; ++row) {
        if (row >= 15 && row <= 20) {
            EXPECT_EQ(run.text(67, row, 9), values[row - 15]) << row;
            // Together with the value at columns 67 to 75 and the four blanks after it, this
            // covers the full width of 80. A label or frame drawn by mistake would be found.
            EXPECT_EQ(run.text(0, row, 67), std::string(67, ' ')) << row;
            EXPECT_EQ(run.text(76, row, 4), "    ") << row;
        } else {
            // Rows outside 15 to 20 must be completely blank, which also rules out the circuit
            // drawing and the match table.
            EXPECT_EQ(run.row(row), std::string(80, ' ')) << row;
        }
    }
}

// A Zo typed while linked raises the other types to their new minimum loss, and so does linking
// an analysed pad that lies below it: no pad then holds a negative resistor.
TEST(PadScreen, NoPadHoldsANegativeResistor) {
    // Links a 3 dB design between 50 ohms and then changes the load to 75 ohms. 3 dB is now below
    // the minimum of 5.723 dB, so the other types have to be raised.
    const std::string linkedChange = "1 F5" + enterValue("3") + "F10 Up" + enterValue("75") + "Down PgDn";
    // Here the link comes last. With 1 kΩ, 1 ohm and 1 kΩ the Pi pad loses less than 1 dB between
    // 50 and 75 ohms, which the other types cannot copy and stay matched. The two PgDn keys then
    // visit the Tee and the balanced pad.
    const std::string analysedLink = "1 F5 Up" + enterValue("75") + "Down" + enterValue("10") + "Down" +
                                     enterValue("1k") + "Down" + enterValue("1") + "Down" + enterValue("1k") +
                                     "F10 PgDn PgDn";
    for (const std::string& keys : {linkedChange, analysedLink}) {
        HeadlessRun run = runProgram(keys);
        EXPECT_EQ(run.status, 0);
        // All types are checked, not just the one on the screen, since linking also writes to pads
        // that are not shown.
        for (PadType type : allPadTypes) {
            const PadRecord& pad = padRecord(padsOf(run), type);
            for (double r : {pad.r1, pad.r2, pad.r3}) {
                // Checked apart from the sign, because an infinite resistor would pass the test
                // for being above zero.
                EXPECT_TRUE(std::isfinite(r)) << int(type);
                EXPECT_GT(r, 0) << int(type);
            }
        }
    }
    HeadlessRun run = runProgram(linkedChange);
    // The script ends on the Tee pad, so this is its raised attenuation. With it R1 is the small
    // but positive 19.28 mΩ that F8 gives for the same impedances.
    EXPECT_EQ(run.text(54, 11, 22), " Attenuation  5.723 dB");
    EXPECT_EQ(run.text(12, 6, 9), " 19.28 mΩ");
}

}  // namespace
