// The help text as assembled at start-up: where the source lines and headings land, and what
// every line may hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "frontends/common/screenText.h"
#include "help/helpSource.h"
#include "help/helpText.h"
#include "platform/runtime.h"
#include "screen/cp437.h"
#include "shell/shellState.h"
#include "tests/machineFixture.h"

namespace {

// Where the headings end up, in the order of helpHeadings.
constexpr std::array<int, 21> headingLines{10,  16,  39,  50,  65,  69,  70,  88,  123, 133, 140,
                                           154, 162, 168, 173, 181, 207, 216, 229, 263, 273};

std::string padded(std::string text) {
    text.resize(helpLineLength, ' ');
    return text;
}

// The help text as a fresh program assembles it; the program's state gives the block back.
class AssembledHelp : public ::testing::Test {
protected:
    void SetUp() override { assembleHelpText(ctx); }

    NullHost host;
    platform::Machine machine{host, {}};
    ProgramState ctx{machine};
};

}  // namespace

TEST_F(AssembledHelp, HeadingsBlankLinesAndSourceLinesLandInPlace) {
    std::set<int> headings(headingLines.begin(), headingLines.end());
    std::set<int> blanks{1, 190};
    for (int line : headingLines)
        if (line != 70) blanks.insert(line - 1);  // the heading on line 70 follows line 69 directly
    for (size_t h = 0; h < headingLines.size(); ++h)
        EXPECT_EQ(helpLine(ctx.help, headingLines[h]), padded(cp437(helpHeadings[h]))) << "heading " << h;
    // Every other line carries the next source line, in order.
    int source = 0;
    for (int line = 0; line < helpLineCount; ++line) {
        if (headings.count(line)) continue;
        if (blanks.count(line)) {
            EXPECT_EQ(helpLine(ctx.help, line), std::string(helpLineLength, ' ')) << "line " << line;
            continue;
        }
        ASSERT_LT(source, helpSourceLineCount);
        EXPECT_EQ(helpLine(ctx.help, line), padded(cp437(helpSourceLines[static_cast<size_t>(source)])))
            << "line " << line;
        ++source;
    }
    EXPECT_EQ(source, helpSourceLineCount);
    EXPECT_EQ(helpLine(ctx.help, 10), padded("Pads menu Function keys"));
    EXPECT_EQ(helpLine(ctx.help, 0).substr(0, 36), "  MIRDANOX.EXE  Information and Help");
    EXPECT_EQ(helpLine(ctx.help, 191).substr(0, 74),
              "3.7.3 Finding a parallel combination for pad resistors in menu Choice five");
}

TEST_F(AssembledHelp, BlockHoldsLengthPrefixedRecordsWithABlankLastLine) {
    for (int line = 0; line <= helpLineCount; ++line)
        EXPECT_EQ(ctx.help.helpText[line * 78], helpLineLength) << "line " << line;
    EXPECT_EQ(std::string(ctx.help.helpText + helpLineCount * 78 + 1, 77), std::string(77, ' '));
    EXPECT_EQ(helpLine(ctx.help, -1), std::string(77, ' '));
    EXPECT_EQ(helpLine(ctx.help, helpLineCount), std::string(77, ' '));
}

// The viewer draws most lines from the program's font copy, in which the banner keeps its
// scratch glyphs and '#' shows the note sign; control codes would break the exported file.
TEST(HelpSource, EveryLineFitsAndUsesOnlyPlainCodePage437Characters) {
    auto check = [](std::string_view utf8, size_t width, const std::string& name) {
        std::string bytes = cp437(utf8);
        EXPECT_LE(bytes.size(), width) << name;
        std::string back;
        for (char c : bytes) back += cp437ToUtf8(static_cast<uint8_t>(c));
        EXPECT_EQ(back, utf8) << name << ": a character outside code page 437";
        for (char c : bytes) {
            auto code = static_cast<uint8_t>(c);
            EXPECT_GE(code, 0x20) << name;
            EXPECT_TRUE(code != 0xF9 && code != 0xFA && code != 0xFC && code != 0xFE) << name;
        }
    };
    for (size_t i = 0; i < helpSourceLines.size(); ++i)
        check(helpSourceLines[i], helpLineLength, "source line " + std::to_string(i));
    for (size_t h = 0; h < helpHeadings.size(); ++h)
        check(helpHeadings[h], helpHeadingLength, "heading " + std::to_string(h));
}
