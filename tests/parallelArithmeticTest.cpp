// The arithmetic of the parallel tools on their own state: RX of up to eight resistors with
// open ones counting 1e-18 S, and the finder's RB from the target and RA, or RA par RB.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tests/parallelCases.h"
#include "entry/entryState.h"
#include "pads/padData.h"
#include "parallel/parallelCalculator.h"
#include "parallel/secondResistorFinder.h"
#include "shell/shellState.h"
#include "tests/machineFixture.h"

namespace {

using parallelCases::open;

// Calls the parallel calculations directly on prepared state, without key input, and compares the
// results with a relative tolerance of 1e-12. The eight-resistor test also checks the flags the
// recalculation leaves behind, and the finder test covers both directions: finding RB, or
// replacing the target by the pair's resistance.
TEST(ParallelArithmetic, RxOfEightResistorsWithOpenOnes) {
    NullHost host;
    platform::Machine machine(host, {});
    for (const parallelCases::RxCase& c : parallelCases::rxCases) {
        ProgramState ctx(machine);
        ParallelState& parallelState = ctx.parallel;
        // Both flags start opposite to what is expected afterwards, so the checks prove that the
        // recalculation itself changed them.
        parallelState.rowsStale = false;
        ctx.entry.fieldEdited = true;
        parallelState.calcValues = c.resistors;
        recomputeParallel(ctx, PendingEntry::ignore);
        EXPECT_NEAR(parallelState.parallelRx, c.rx, c.rx * 1e-12) << c.id;
        EXPECT_FALSE(ctx.entry.fieldEdited) << c.id;
        EXPECT_TRUE(parallelState.rowsStale) << c.id;
    }
}

// With rbEntered false, RB is target * RA / (RA - target): 96.25 * 100 / 3.75 is about 2566.67.
// With it true, RB stays and the target becomes RA par RB, whichever row is selected.
struct FinderCase {
    const char* id;
    FinderRow row;
    bool rbEntered;
    double target, ra, rb;
    double expectedTarget, expectedRb;
};

TEST(ParallelArithmetic, FinderFindsRbOrRaParRb) {
    // RB climbs steeply as RA nears the target: 1000 with 1001 leaves a difference of 1 and needs
    // 1001000. With RA open, the pair is just RB, so the target becomes 2700.
    const std::vector<FinderCase> cases{
        {"RB for target and RA", FinderRow::ra, false, 96.25, 100, open, 96.25, 96.25 * 100 / 3.75},
        {"RB just above the limit", FinderRow::ra, false, 1000, 1001, open, 1000, 1001000},
        {"RA par RB after RB", FinderRow::rb, true, 96.25, 100, 2700, 100.0 * 2700 / 2800, 2700},
        {"new RA with RB entered", FinderRow::ra, true, 96.43, 2000, 2700, 2000.0 * 2700 / 4700, 2700},
        {"RB without RA", FinderRow::rb, true, 96.25, open, 2700, 2700, 2700},
    };
    for (const FinderCase& c : cases) {
        FinderState finderState;
        finderState.finderRow = c.row;
        finderState.rbEntered = c.rbEntered;
        finderState.finderTarget = c.target;
        finderState.finderRa = c.ra;
        finderState.finderRb = c.rb;
        recomputeFinderPair(finderState);
        EXPECT_NEAR(finderState.finderTarget, c.expectedTarget, c.expectedTarget * 1e-12) << c.id;
        EXPECT_NEAR(finderState.finderRb, c.expectedRb, c.expectedRb * 1e-12) << c.id;
        // RA is an input in both directions, so it must come back exactly, without a tolerance.
        EXPECT_EQ(finderState.finderRa, c.ra) << c.id;
    }
}

}  // namespace
