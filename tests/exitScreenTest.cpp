// Every way out of the program: the normal end, the start-up refusals and the run-time errors,
// with their screens and exit statuses.
#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "platform/video.h"
#include "screen/palette.h"
#include "tests/headlessRun.h"

TEST(ExitScreens, RefusalsAndRunTimeErrorsShowTheirScreenAndStatus) {
    struct Case {
        const char* simulate;
        int status;
        int rows;
        const char* row6;
        const char* row8;
        const char* row10;
    };
    const Case cases[] = {
        {"dos3", 2, 25, "Needs DOS 4.0 or higher   ", "   Programme can't run", ""},
        {"mono", 3, 25, "Needs a VGA colour monitor", "   Programme can't run", ""},
        {"overflow", 205, 30, "The programme has crashed!", "Error Address = ", "Error = 205 Floating point overflow"},
        {"invalid", 207, 30, "The programme has crashed!",
         "Error Address = ", "Error = 207 Invalid floating point operation"},
        {"divide", 200, 30, "The programme has crashed!", "Error Address = ", "Error = 200 Divide by zero"},
        {"heap", 203, 25, "The programme has crashed!", "Error Address = ", "Error = 203"},
    };
    for (const Case& c : cases) {
        HeadlessRun run = runProgram("", {.simulate = c.simulate});
        EXPECT_EQ(run.status, c.status) << c.simulate;
        EXPECT_EQ(run.screen.rows, c.rows) << c.simulate;
        EXPECT_EQ(run.text(27, 6, 26), c.row6) << c.simulate;
        EXPECT_EQ(run.text(27, 8, static_cast<int>(std::string(c.row8).size())), c.row8) << c.simulate;
        std::string row10 = run.row(10);
        EXPECT_EQ(row10.substr(27, std::string(c.row10).size()), c.row10) << c.simulate;
        EXPECT_EQ(row10.find_first_not_of(' ', 27 + std::string(c.row10).size()), std::string::npos) << c.simulate;
        EXPECT_EQ(run.text(33, 13, 11), "Press a key") << c.simulate;
        // The display is given back as it was found.
        EXPECT_EQ(run.program->machine.video.mode, platform::colourTextMode) << c.simulate;
        EXPECT_EQ(run.program->machine.exitState.exitCode, 0) << c.simulate;
    }
}

TEST(ExitScreens, ErrorAddressNamesTheSamePlaceOnEveryRun) {
    std::string first = runProgram("", {.simulate = "overflow"}).row(8);
    std::string second = runProgram("", {.simulate = "overflow"}).row(8);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("Error Address = "), std::string::npos);
    EXPECT_EQ(first.find("Error Address = 0:0 "), std::string::npos);
}

// The error screen's background is the user's background colour once the colour numbers have
// been read, the default background before (a refusal, a heap too small for the help text),
// whatever palette the mode set left; the border follows it.
TEST(ExitScreens, CrashScreenKeepsTheUsersColours) {
    struct Case {
        const char* simulate;
        uint8_t background;  // six-bit code of palette register 0 and of the border
    };
    const Case cases[] = {
        {"overflow", backgroundPaletteValues[4]},
        {"heap", backgroundPaletteValues[defaultColourSlots[2]]},
        {"dos3", backgroundPaletteValues[defaultColourSlots[2]]},
        {"mono", backgroundPaletteValues[defaultColourSlots[2]]},
    };
    for (const Case& c : cases) {
        HeadlessRun run = runProgram("", {.parameters = {"4"}, .simulate = c.simulate});
        EXPECT_EQ(run.palette[0], c.background) << c.simulate;
        EXPECT_EQ(run.border, c.background) << c.simulate;
        EXPECT_EQ(run.colours(27, 6, 1), "f0") << c.simulate;
        EXPECT_EQ(run.program->machine.video.mode, platform::colourTextMode) << c.simulate;
    }
}

TEST(ExitScreens, NormalEndGivesBackTheTextScreenWithoutAnErrorScreen) {
    for (const char* keys : {"Alt+X", "8", "Up Enter", "Down Down Down Down Down Down Down Enter"}) {
        HeadlessRun run = runProgram(keys);
        EXPECT_EQ(run.status, 0) << keys;
        EXPECT_EQ(run.screen.rows, 25) << keys;
        EXPECT_EQ(run.row(6).find_first_not_of(' '), std::string::npos) << keys;
        EXPECT_EQ(run.program->machine.video.mode, platform::colourTextMode) << keys;
        EXPECT_EQ(run.program->machine.video.textFontRows, 25) << keys;
    }
}
