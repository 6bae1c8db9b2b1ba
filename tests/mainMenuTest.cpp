// The main menu and the ways out of the program, driven through the headless front-end.
#include <gtest/gtest.h>

#include "tests/headlessRun.h"

TEST(MainMenu, ShowsTitleItemsPromptBeepAndClock) {
    HeadlessRun run = runProgram("");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.text(15, 2, 6), "A T T ");
    EXPECT_EQ(run.text(23, 9, 33), "DESIGN A PI PAD               (1)");
    EXPECT_EQ(run.text(23, 16, 33), "END THE PROGRAMME    ALT X or (8)");
    EXPECT_EQ(run.text(23, 18, 33), "Enter number 1 - 8  or ↑↓ <Enter>");
    EXPECT_EQ(run.text(77, 1, 1), "♫");
    EXPECT_EQ(run.text(70, 29, 9), "  9:05:07");
    EXPECT_EQ(run.colours(23, 9, 2), "b2b2");
    EXPECT_EQ(run.colours(23, 10, 1), "f0");
}
