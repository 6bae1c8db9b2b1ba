// Taking a pad resistor into the second-resistor finder, storing the parallel pair back into
// the pad design, and the pair's lines in the saved pad file.
#include <gtest/gtest.h>

#include <string>

#include "pads/padData.h"
#include "screen/cp437.h"
#include "tests/padTestSupport.h"
#include "tests/shownText.h"
#include "tests/tempDirectory.h"

namespace {

// A Pi pad of 10 dB between 50 Ω whose R1 is then entered as 96.25 Ω, left for the finder.
const std::string piPadDesigned = "1 F5" + typedOver("10") + " Down" + typedOver("96.25") + " Esc";
// A balanced pad of 10 dB between 50 Ω (R2 = 35.58 Ω, each half of the series arm).
const std::string balancedPadDesigned = "3 F5" + typedOver("10") + " Esc";

const std::string nineBlanks(9, ' ');

std::string lastLines(const std::string& file, int count) {
    size_t end = file.size();
    size_t start = end;
    for (int i = 0; i <= count && start != std::string::npos; ++i) start = file.rfind("\r\n", start - 1);
    return file.substr(start + 2);
}

TEST(ParallelTransfer, TakingR1OfThePiPadShowsTheBoxes) {
    HeadlessRun run = runProgram(piPadDesigned + " 5 Alt+1");
    EXPECT_EQ(highlightedRow(run, 29, 16, 18), 17);
    expectShown(run,
                {{26, 9, "R1 = R"},
                 {40, 16, "  96.25  Ω"},
                 {40, 17, "         Ω"},
                 {2, 13, "╔═══════════════╗"},
                 {4, 14, "Saved Values"},
                 {4, 15, "R1a          "},
                 {4, 20, "R3b "},
                 {4, 21, "Save with \"S\""},
                 {2, 22, "╚═══════════════╝"},
                 {61, 13, "╔═══════════════╗"},
                 {63, 14, "Norm.  Pi pad"},
                 {63, 15, "Gen  50.00  Ω"},
                 {63, 16, "Load 50.00  Ω"},
                 {63, 18, "R1 = 96.25  Ω"},
                 {63, 19, "R2 = 71.15  Ω"},
                 {63, 20, "R3 = 96.25  Ω"},
                 {63, 21, "VSWR 1.000 :1"},
                 {30, 14, " 96.35  Ω"}},
                "after Alt+1");
}

TEST(ParallelTransfer, PairIsStoredIntoThePadAndSaved) {
    TempDirectory directory;
    const std::string stored = piPadDesigned + " 5 Alt+1 type:100 Enter S";
    HeadlessRun run = runProgram(stored);
    expectShown(run,
                {{40, 18, "  2.567 kΩ"},
                 {4, 15, "R1a  100.0  Ω"},
                 {4, 16, "R1b  2.567 kΩ"},
                 {4, 17, "R2a          "},
                 {63, 18, "R1 = 96.25  Ω"}},
                "after S");
    PadState& pads = run.program->ctx.pads;
    EXPECT_EQ(padRecord(pads, PadType::pi).r1, 96.25);
    EXPECT_EQ(pairOfSlot(pads, 1).ra, cp437(" 100.0  Ω"));
    EXPECT_EQ(pairOfSlot(pads, 1).rb, cp437(" 2.567 kΩ"));

    runProgram(stored + " Esc 1 F4");
    std::string file = directory.read("PAD10_0P.001");
    EXPECT_EQ(lastLines(file, 2), cp437("\r\n    R1 =  100.0  Ω with  2.567 kΩ in parallel\r\n"));
}

// R2 of the balanced pad realised as 100 Ω with 56 Ω: the pad takes RA par RB as R2, its total
// series resistance doubles it, and the save lists the pair for R2 and for R4.
TEST(ParallelTransfer, BalancedR2SetsTheSeriesResistanceAndTwoLines) {
    TempDirectory directory;
    const std::string stored = balancedPadDesigned + " 5 Alt+2 type:100 Enter Down" + typedOver("56") + " S";
    HeadlessRun run = runProgram(stored);
    const double target = 100.0 * 56 / 156;
    EXPECT_NEAR(padRecord(run.program->ctx.pads, PadType::balanced).r2, target, target * 1e-15);
    expectShown(run,
                {{26, 9, "R2 ="},
                 {29, 16, " RA par RB "},
                 {40, 16, "  35.90  Ω"},
                 {4, 17, "R2a  100.0  Ω"},
                 {4, 18, "R2b  56.00  Ω"},
                 {63, 14, "Norm. Bal pad"},
                 {63, 19, "R2 = 35.90  Ω"}},
                "balanced after S");

    runProgram(stored + " Esc 3 F4");
    EXPECT_EQ(lastLines(directory.read("PAD10_0B.001"), 3),
              cp437("\r\n    R2 =  100.0  Ω with  56.00  Ω in parallel\r\n"
                    "    R4 =  100.0  Ω with  56.00  Ω in parallel\r\n"));
}

// After PgDn shows the Tee pad, "S" still stores value and texts into the Pi pad whose R1 was
// taken, and the boxes show the Pi pad again.
TEST(ParallelTransfer, PairGoesToThePadTypeItWasTakenFrom) {
    HeadlessRun shown = runProgram(piPadDesigned + " 5 Alt+1 type:100 Enter PgDn");
    expectShown(shown, {{63, 14, "Norm. Tee pad"}, {63, 18, "R1 = 25.97  Ω"}}, "Tee shown");
    EXPECT_EQ(shown.program->ctx.pads.currentPad, PadType::tee);

    HeadlessRun run = runProgram(piPadDesigned + " 5 Alt+1 type:100 Enter PgDn S");
    PadState& pads = run.program->ctx.pads;
    EXPECT_EQ(pads.currentPad, PadType::pi);
    EXPECT_EQ(padRecord(pads, PadType::pi).r1, 96.25);
    EXPECT_NEAR(padRecord(pads, PadType::tee).r1, 25.97, 0.005);
    EXPECT_EQ(pairOfSlot(pads, 1).ra, cp437(" 100.0  Ω"));
    EXPECT_EQ(pairOfSlot(pads, 4).ra, nineBlanks);
    EXPECT_EQ(pairOfSlot(pads, 4).rb, nineBlanks);
    expectShown(run, {{63, 14, "Norm.  Pi pad"}, {4, 15, "R1a  100.0  Ω"}, {4, 16, "R1b  2.567 kΩ"}}, "Pi again");
}

// A pad left with its cursor on an impedance row is not redesigned by the finder's refresh: the
// resistor it stores is the one the pad keeps.
TEST(ParallelTransfer, StoredPairStaysWhenThePadWasLeftOnAnImpedanceRow) {
    const std::string leftOnRow9 = "1 F5" + typedOver("10") + " Up Up Esc";
    HeadlessRun run = runProgram(leftOnRow9 + " 5 Alt+1 type:100 Enter Down" + typedOver("2k7") + " S");
    EXPECT_EQ(run.program->ctx.pads.currentRow, PadRow::sourceOhms);
    const double pair = 100.0 * 2700 / 2800;
    EXPECT_NEAR(padRecord(run.program->ctx.pads, PadType::pi).r1, pair, pair * 1e-12);
    expectShown(run, {{63, 18, "R1 = 96.43  Ω"}, {4, 16, "R1b  2.700 kΩ"}}, "after S");
}

// Keys whose precondition is not met change nothing of the pad.
TEST(ParallelTransfer, NothingIsStoredWithoutAReadyCombination) {
    struct Case {
        const char* id;
        std::string keys;
        PadType currentPad;
    };
    const Case cases[] = {
        {"S right after Alt+1", piPadDesigned + " 5 Alt+1 S", PadType::pi},
        {"S after leaving and coming back", piPadDesigned + " 5 Alt+1 type:100 Enter Esc 5 S", PadType::pi},
        {"S after a typed target", piPadDesigned + " 5 Alt+1 Up" + typedOver("50") + " type:100 Enter S", PadType::pi},
        {"PgDn without a pad resistor taken", piPadDesigned + " 5 PgDn S", PadType::pi},
        {"S after Alt+C", piPadDesigned + " 5 Alt+1 type:100 Enter Alt+C S", PadType::pi},
    };
    for (const Case& c : cases) {
        HeadlessRun run = runProgram(c.keys);
        PadState& pads = run.program->ctx.pads;
        EXPECT_EQ(pairOfSlot(pads, 1).ra, nineBlanks) << c.id;
        EXPECT_EQ(pairOfSlot(pads, 1).rb, nineBlanks) << c.id;
        EXPECT_EQ(pads.currentPad, c.currentPad) << c.id;
    }
}

// A new target, or Alt+C, removes both boxes and the label of the resistor taken.
TEST(ParallelTransfer, BoxesGoWithANewTarget) {
    const std::string taken = piPadDesigned + " 5 Alt+1";
    for (const std::string& keys : {taken + " Up" + typedOver("50"), taken + " Alt+C"}) {
        HeadlessRun run = runProgram(keys);
        expectShown(
            run,
            {{25, 9, "      R"}, {2, 13, "                 "}, {4, 14, "            "}, {61, 18, "                 "}},
            keys);
    }
}

}  // namespace
