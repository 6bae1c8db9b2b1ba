// The pad data: start values, the reset of all designs, the saved parallel-resistor texts.
#include "pads/padData.h"

#include <gtest/gtest.h>

namespace {

TEST(PadData, ResetClearsTheDesignsButNotTheWorkAreaOrLimits) {
    padState = PadState();
    PadRecord& pi = padState.pads[piPad];
    pi.sourceOhms = 50;
    pi.r2Watts = 0.5;
    padState.pads[balancedPad].loadVolts = 3;
    padState.valueText[1] = " 100.0  \xEA";
    padState.valueText[18] = " 2.567 k\xEA";
    padState.valueText[19] = " 50.00  \xEA";
    padState.zoLinked = padState.levelsInVolts = padState.sourceInVolts = 1;
    padState.resistorsValid = padState.impedancesValid = 1;
    padState.initOtherPads = 0;
    padState.sharedSourceWatts = 2;
    padState.currentPad = teePad;
    padState.minLossRatio = 3.7;
    padState.rowMin[11] = 5.7;
    padState.work.balancedSeriesOhms = 240;

    resetAllPads();

    for (uint8_t type = piPad; type <= balancedPad; ++type)
        for (int f = 0; f < padFieldCount; ++f)
            EXPECT_EQ(padState.pads[type].field(f), unsetValue) << int(type) << " field " << f;
    for (int k = 1; k <= 18; ++k) EXPECT_EQ(padState.valueText[k], "         ") << k;
    EXPECT_EQ(padState.valueText[19], " 50.00  \xEA");
    EXPECT_EQ(padState.initOtherPads, 1);
    EXPECT_EQ(padState.zoLinked + padState.levelsInVolts + padState.sourceInVolts +
                  padState.resistorsValid + padState.impedancesValid,
              0);
    EXPECT_EQ(padState.sharedSourceWatts, 1.0);
    EXPECT_EQ(padState.currentPad, teePad);
    EXPECT_EQ(padState.minLossRatio, 3.7);
    EXPECT_EQ(padState.rowMin[11], 5.7);
    EXPECT_EQ(padState.work.balancedSeriesOhms, 240);
}

TEST(PadData, FieldsInMenuOrderAndTheirUnits) {
    PadRecord pad;
    pad.attenuationDb = 20;
    pad.sourceLevel = 1;
    pad.loadVolts = 0.7;
    EXPECT_EQ(&pad.field(2), &pad.attenuationDb);
    EXPECT_EQ(&pad.field(6), &pad.sourceLevel);
    EXPECT_EQ(&pad.field(14), &pad.loadVolts);
    PadState state;
    const char* units =
        "\xEA\xEA"
        "B\xEA\xEA\xEAWWWWWWWVV";
    for (int f = 0; f < padFieldCount; ++f) EXPECT_EQ(state.fieldUnit[f], uint8_t(units[f])) << f;
    EXPECT_EQ(state.rowMin[9], 1);
    EXPECT_EQ(state.rowMax[10], 10000);
    EXPECT_EQ(state.rowMin[11], 0.001);
    EXPECT_EQ(state.rowMax[11], 126.05);
}

TEST(PadData, ClearingSavedTextsKeepsTheRest) {
    padState = PadState();
    for (int k = 1; k <= 18; ++k) padState.valueText[k] = "x";
    clearParallelValues(4, 6);
    clearParallelValues(13, 15);
    clearParallelValues(9, 8);  // an empty range changes nothing
    for (int k = 1; k <= 18; ++k)
        EXPECT_EQ(padState.valueText[k],
                  (k >= 4 && k <= 6) || (k >= 13 && k <= 15) ? "         " : "x")
            << k;
}

TEST(PadData, EnteredBounds) {
    PadRecord pad;
    EXPECT_FALSE(impedancesEntered(pad));
    pad.sourceOhms = 100000;
    pad.loadOhms = 1;
    EXPECT_TRUE(impedancesEntered(pad));
    pad.loadOhms = 100000.5;
    EXPECT_FALSE(impedancesEntered(pad));
    pad.r1 = pad.r2 = 10000000010.0;
    pad.r3 = 1;
    EXPECT_TRUE(resistorsEntered(pad));
    pad.r2 = 10000000011.0;
    EXPECT_FALSE(resistorsEntered(pad));
}

}  // namespace
