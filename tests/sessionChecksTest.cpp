// The soundness checks that the fuzzer and the replay tests rely on: what they must catch and
// what they must let pass.
#include <gtest/gtest.h>

#include "screen/banner.h"
#include "screen/cp437.h"
#include "screen/textScreen.h"
#include "tests/machineFixture.h"
#include "tests/sessionChecks.h"

namespace {

// Builds a save as padSaveFault expects it: header, empty line, `screenLines` lines and then the
// extra ones, all ended by CR LF. 21 screen lines make a valid file.
std::string saveFile(const std::string& header, int screenLines, const std::vector<std::string>& extra) {
    std::string content = header + "\r\n\r\n";
    for (int n = 0; n < screenLines; ++n) {
        std::string line;
        if (n == 14) line = std::string(26, ' ') + " 10.00 dB";  // screen row 20, from column 27
        content += line + "\r\n";
    }
    for (const std::string& line : extra) content += line + "\r\n";
    return content;
}

// The header is compared exactly, so its two inner blanks and the one at the end are needed.
const std::string piHeader = "Norm.  Pi pad design from MIRDANOX.EXE ";

}  // namespace

TEST(SessionChecks, ScreenLinesWithNonNumbersOrNegativeValues) {
    struct Case {
        const char* line;
        bool faulty;
    };
    // Several lines that must pass come close to a fault: "Information" begins with "inf", "2-8"
    // has a minus before a digit, and the loss and the angle are negative but in units that may
    // be.
    const Case cases[] = {
        {" Source ohms  50.00  \xEA", false},
        {"Information and Help", false},
        {"Rp of 2-8 PARALLEL RESISTORS  (4)", false},
        {"Enter number 1 - 8  or", false},
        {"  Return loss -3.000 dB", false},
        {"  Angle -45.00 \xF8", false},
        {"   nan  \xEA", true},
        {"  -nan kW", true},
        {"   inf  \xEA", true},
        {"  INF mW", true},
        {"  Infinity", true},
        {" R1 -12.50 k\xEA", true},
        {"  -3.000  W", true},
        {"  -1.5 \xE6V", true},
    };
    for (const Case& c : cases) EXPECT_EQ(!lineFault(c.line).empty(), c.faulty) << c.line;
}

TEST(SessionChecks, PadSaveFiles) {
    const std::string combination = "    R1 =  100.0  \xEA with  2.567 k\xEA in parallel";
    struct Case {
        const char* what;
        std::string name, content;
        bool faulty;
    };
    // The faulty cases reach different checks. The cut at 60 characters keeps the 39 of the
    // header, both line ends and eight empty lines, then stops after a CR, so it fails as an
    // unended line before lines are counted. The NaN line has the right 45-character shape, so
    // only the value check can refuse it.
    const Case cases[] = {
        {"plain save", "PAD10_0P.001", saveFile(piHeader, 21, {}), false},
        {"with a combination", "PAD10_0P.002", saveFile(piHeader, 21, {combination}), false},
        {"matching pad", "PAD10_0M.003", saveFile("Match Bal pad design from MIRDANOX.EXE ", 21, {}), false},
        {"a screen line missing", "PAD10_0P.001", saveFile(piHeader, 20, {}), true},
        {"unknown header", "PAD10_0P.001", saveFile("Norm. Pi pad design", 21, {}), true},
        {"letter of another type", "PAD10_0T.001", saveFile(piHeader, 21, {}), true},
        {"attenuation not in the name", "PAD20_0P.001", saveFile(piHeader, 21, {}), true},
        {"no number", "PAD10_0P.0x1", saveFile(piHeader, 21, {}), true},
        {"not a combination line", "PAD10_0P.001", saveFile(piHeader, 21, {"    R1 = rubbish"}), true},
        {"a line ended by LF alone", "PAD10_0P.001", saveFile(piHeader, 21, {}) + "x\n", true},
        {"cut short", "PAD10_0P.001", saveFile(piHeader, 21, {}).substr(0, 60), true},
        {"NaN saved", "PAD10_0P.001", saveFile(piHeader, 21, {"    R1 =    nan  \xEA with  2.567 k\xEA in parallel"}),
         true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!padSaveFault(c.name, c.content).empty(), c.faulty)
            << c.what << ": " << padSaveFault(c.name, c.content);
}

TEST(SessionChecks, HelpExportFile) {
    std::string line(77, 'x');
    std::string good;
    for (int n = 0; n < 274; ++n) good += line + "\r\n";
    EXPECT_EQ(helpExportFault(good), "");
    // 79 characters are one line of 77 with its CR LF, so 273 whole lines remain. Dropping a
    // single character instead leaves a CR without its LF, and the added "y" makes 275 lines.
    EXPECT_NE(helpExportFault(good.substr(0, good.size() - 79)), "");
    EXPECT_NE(helpExportFault(good.substr(0, good.size() - 1)), "");
    EXPECT_NE(helpExportFault(good + "y\r\n"), "");
    EXPECT_NE(helpExportFault(""), "");
}

TEST(SessionChecks, ErrorScreensAndValuesOnScreen) {
    // Puts the text from column 27 of the row into an 80 by 30 screen; it has to fit in the 53
    // columns left, or it would run on into the next row.
    auto screenWith = [](int row, const std::string& text) {
        SeenScreen seen;
        seen.cells.resize(80 * 30);
        for (size_t i = 0; i < text.size(); ++i)
            seen.cells[static_cast<size_t>(row * 80) + 27 + i].code = static_cast<uint8_t>(text[i]);
        return seen;
    };
    EXPECT_EQ(screenFault(screenWith(6, "Menu")), "");
    EXPECT_NE(screenFault(screenWith(6, "The programme has crashed!")), "");
    EXPECT_NE(screenFault(screenWith(8, "Programme can't run")), "");
    // Row 29 is the last one, so this also shows that the check reaches the bottom of the screen.
    EXPECT_NE(screenFault(screenWith(29, "   nan  \xEA")), "");
}

// A class of its own gives these tests their own suite name while they use the GraphicsScreen
// fixture unchanged.
class QuickScreenRead : public GraphicsScreen {};

// The fuzzer reads the frame with its own quick reader; it must see what a person sees.
TEST_F(QuickScreenRead, AgreesWithTheFullReadBackOnEveryKindOfText) {
    drawText(ctx, 3, 2, cp437(" 47.00 mΩ Ω µ ±"));
    writeColourText(ctx, 40, 9, barColour, cp437(" Value of R1 "));
    writeColourText(ctx, 10, 12, 12, "-12.50 kW");
    drawFrame(ctx, {20, 14, 40, 18});
    drawBanner(ctx, 5, 20, 1, "PAD");
    std::string quick = quickScreenCodes(machine.video);
    SeenScreen seen = seeScreen(machine.video);
    // The loop indexes both by the same `i`, so a difference in size must end the test here.
    ASSERT_EQ(quick.size(), seen.cells.size());
    for (size_t i = 0; i < quick.size(); ++i) {
        // The quick reader does not tell large letters apart. A cell is skipped when it, or its
        // neighbour to the left, above or above left, is marked as a banner letter, which covers
        // two by two cells for each mark. The comparisons with 0 and 80 keep the indices from
        // going below zero.
        if (seen.cells[i].bannerLetter || (i > 0 && seen.cells[i - 1].bannerLetter)) continue;
        if (i >= 80 && (seen.cells[i - 80].bannerLetter || (i > 80 && seen.cells[i - 81].bannerLetter))) continue;
        EXPECT_EQ(static_cast<uint8_t>(quick[i]), seen.cells[i].code) << "cell " << i % 80 << "," << i / 80;
    }
    EXPECT_NE(screenFault(machine.video), "");  // the negative power on row 12
}

TEST_F(QuickScreenRead, TypedTextInTheFieldOfTheCursorIsNoValue) {
    // The nine characters fill cells 66 to 74, inside the entry field named by column 65. Cursor
    // column 68 on the same row therefore hides them from the check; on row 13, or on row 30 below
    // the screen, the same text counts as a negative value.
    drawText(ctx, 66, 12, "-12.50 kW");
    platform::setCursorPosition(machine.video, 68, 12);
    EXPECT_EQ(screenFault(machine.video), "");
    platform::setCursorPosition(machine.video, 68, 13);
    EXPECT_NE(screenFault(machine.video), "");
    platform::setCursorPosition(machine.video, 0, 30);
    EXPECT_NE(screenFault(machine.video), "");
}
