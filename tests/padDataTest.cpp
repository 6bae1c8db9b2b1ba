// The pad data: start values, the reset of all designs, the saved parallel-resistor texts.
#include <gtest/gtest.h>

#include "pads/padData.h"

namespace {

// Exercises the plain pad data without synthesis or analysis. Every test builds its own PadState
// or PadRecord, changes it and reads it back, so nothing carries over from one test to the next.
// The reset test first moves values away from their start, because a value already at its start
// could not show whether the reset touched it. The other tests cover the field and row lookups,
// the units and limits of a new state, the clearing of saved texts and the bounds of an entered
// value.
TEST(PadData, ResetClearsTheDesignsButNotTheWorkAreaOrLimits) {
    PadState padState;
    PadRecord& pi = padRecord(padState, PadType::pi);
    pi.sourceOhms = 50;
    pi.r2Watts = 0.5;
    padRecord(padState, PadType::balanced).loadVolts = 3;
    padState.parallelPairs[0][0].ra = " 100.0  \xEA";
    padState.parallelPairs[2][2].rb = " 2.567 k\xEA";
    padState.fieldTexts[0] = " 50.00  \xEA";
    padState.zoLinked = padState.levelsInVolts = padState.sourceInVolts = true;
    padState.resistorsValid = padState.impedancesValid = true;
    // Set against its value after a reset, which is true, so the check below can tell a reset from
    // no change.
    padState.initOtherPads = false;
    padState.sharedSourceWatts = 2;
    padState.currentPad = PadType::tee;
    padState.minLossRatio = 3.7;
    rowLimits(padState, PadRow::attenuation).lowest = 5.7;

    resetAllPads(padState);

    for (PadType type : allPadTypes)
        for (int f = 0; f < padFieldCount; ++f)
            EXPECT_EQ(padRecord(padState, type).field(static_cast<PadField>(f)), unsetValue)
                << int(type) << " field " << f;
    for (const auto& pairs : padState.parallelPairs)
        for (const ParallelPairText& pair : pairs) {
            // Nine blanks, the width of a saved text such as " 100.0  \xEA".
            EXPECT_EQ(pair.ra, "         ");
            EXPECT_EQ(pair.rb, "         ");
        }
    EXPECT_EQ(padState.fieldTexts[0], " 50.00  \xEA");
    EXPECT_TRUE(padState.initOtherPads);
    // The OR is false only if all five flags are false, so one check covers them.
    EXPECT_FALSE(padState.zoLinked || padState.levelsInVolts || padState.sourceInVolts || padState.resistorsValid ||
                 padState.impedancesValid);
    EXPECT_EQ(padState.sharedSourceWatts, 1.0);
    EXPECT_EQ(padState.currentPad, PadType::tee);
    EXPECT_EQ(padState.minLossRatio, 3.7);
    EXPECT_EQ(rowLimits(padState, PadRow::attenuation).lowest, 5.7);
}

TEST(PadData, FieldsInMenuOrderAndTheirUnits) {
    PadRecord pad;
    pad.attenuationDb = 20;
    pad.sourceLevel = 1;
    pad.loadVolts = 0.7;
    // Addresses are compared, not values: field() must return the member itself, so that writing
    // through it changes the record.
    EXPECT_EQ(&pad.field(PadField::attenuationDb), &pad.attenuationDb);
    EXPECT_EQ(&pad.field(fieldOf(PadRow::sourceLevel)), &pad.sourceLevel);
    EXPECT_EQ(&pad.field(PadField::loadVolts), &pad.loadVolts);
    EXPECT_EQ(screenRowOf(PadRow::sourceOhms), 9);
    EXPECT_EQ(screenRowOf(PadRow::loadLevel), 16);
    PadState state;
    // The literal is split before B because a hex escape takes every hex digit that follows, so
    // \xEAB would be read as one code.
    const char* units =
        "\xEA\xEA"
        "B\xEA\xEA\xEAWWWWWWWVV";
    for (int f = 0; f < padFieldCount; ++f) EXPECT_EQ(state.fieldUnit[static_cast<size_t>(f)], uint8_t(units[f])) << f;
    EXPECT_EQ(state.rowLimits[indexOf(PadRow::sourceOhms)].lowest, 1);
    EXPECT_EQ(state.rowLimits[indexOf(PadRow::loadOhms)].highest, 10000);
    EXPECT_EQ(state.rowLimits[indexOf(PadRow::attenuation)].lowest, 0.001);
    EXPECT_EQ(state.rowLimits[indexOf(PadRow::attenuation)].highest, 126.05);
}

TEST(PadData, ClearingSavedTextsOfOneTypeKeepsTheRest) {
    PadState padState;
    for (auto& pairs : padState.parallelPairs)
        for (ParallelPairText& pair : pairs) pair.ra = pair.rb = "x";
    clearParallelPairs(padState, PadType::tee);
    for (PadType type : allPadTypes)
        for (const ParallelPairText& pair : padState.parallelPairs[indexOf(type)]) {
            const char* expected = type == PadType::tee ? "         " : "x";
            EXPECT_EQ(pair.ra, expected) << int(type);
            EXPECT_EQ(pair.rb, expected) << int(type);
        }
    clearParallelPairs(padState);
    for (const auto& pairs : padState.parallelPairs)
        for (const ParallelPairText& pair : pairs) EXPECT_FALSE(pair.saved());
}

TEST(PadData, EnteredBounds) {
    PadRecord pad;
    EXPECT_FALSE(impedancesEntered(pad));
    // The bound itself counts as entered: 100000 passes, 100000.5 does not.
    pad.sourceOhms = 100000;
    pad.loadOhms = 1;
    EXPECT_TRUE(impedancesEntered(pad));
    pad.loadOhms = 100000.5;
    EXPECT_FALSE(impedancesEntered(pad));
    // The resistor bound is inclusive too, and one ohm more in a single resistor rejects the whole
    // set.
    pad.r1 = pad.r2 = 10000000010.0;
    pad.r3 = 1;
    EXPECT_TRUE(resistorsEntered(pad));
    pad.r2 = 10000000011.0;
    EXPECT_FALSE(resistorsEntered(pad));
}

}  // namespace
