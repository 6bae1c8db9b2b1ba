// The help viewer driven from the main menu: paging, line colours, leaving, and the page kept
// between visits.
#include <gtest/gtest.h>

#include "frontends/common/screenText.h"
#include "help/helpText.h"
#include "pads/padData.h"
#include "tests/headlessRun.h"

namespace {

std::string shown(const std::string& bytes) {
    std::string out;
    for (char c : bytes) out += cp437ToUtf8(static_cast<uint8_t>(c));
    return out;
}

std::string repeated(const std::string& token, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += " " + token;
    return out;
}

const std::string footer = "Use Page Up/Down, Home/End ↑↓ or Space Bar, other key to exit";

}  // namespace

TEST(HelpViewer, PagingKeysMoveTheTopLineWithinItsBounds) {
    struct Case {
        std::string keys;
        int top;
    } cases[] = {
        {"", 0},
        {"Space", 27},
        {repeated("Space", 9), 243},
        {repeated("Space", 10), 246},  // the last page starts at 246
        {repeated("Space", 11), 0},    // and Space there goes back to the first
        {"PgDn PgDn", 54},
        {repeated("PgDn", 12), 246},
        {"End" + repeated("Up", 6) + " PgDn", 246},  // from 240
        {"End Space", 0},
        {"End Down", 246},
        {"Up", 0},
        {"PgUp", 0},
        {"Down Down Down Up", 2},
        {"End PgUp", 219},
        {"End Home", 0},
    };
    for (const Case& c : cases) {
        HeadlessRun run = runProgram("6 " + c.keys);
        EXPECT_EQ(run.program->ctx.help.helpTopLine, c.top) << c.keys;
        for (int row : {0, 13, 27})
            EXPECT_EQ(run.text(1, row, 77), shown(helpLine(run.program->ctx.help, c.top + row)))
                << c.keys << ", row " << row;
        EXPECT_EQ(run.text(5, 29, 61), footer) << c.keys;
    }
}

TEST(HelpViewer, TitleHeadingsAndSubheadingsShowInTheirColours) {
    struct Case {
        std::string keys;
        int row, column;
        char foreground;
    } cases[] = {
        {"", 0, 3, 'a'},                      // line 0, the title
        {"", 10, 1, '3'},                     // "Pads menu Function keys"
        {"", 11, 2, 'f'},                     // plain text
        {"", 16, 1, '3'},                     // "1 Programme history"
        {repeated("Down", 100), 3, 1, '3'},   // line 103, the reminder
        {repeated("Down", 100), 12, 1, 'e'},  // lines 112 to 114, the note
        {repeated("Down", 100), 14, 1, 'e'},
        {repeated("Down", 100), 15, 1, 'f'},
        {repeated("Down", 190), 1, 1, 'e'},  // line 191, the sub-heading of 3.7.3
        {"End", 27, 1, '3'},                 // line 273, the closing line
        {"End", 17, 1, '3'},                 // line 263, "6 Distribution et cetera"
        {"End", 25, 1, 'f'},                 // line 271, plain text
    };
    for (const Case& c : cases) {
        HeadlessRun run = runProgram("6 " + c.keys);
        int line = run.program->ctx.help.helpTopLine + c.row;
        EXPECT_EQ(run.colours(c.column, c.row, 1), std::string(1, c.foreground) + "0") << "line " << line;
    }
}

TEST(HelpViewer, AnyOtherKeyLeavesAtOnceAndThePageIsKeptForTheNextVisit) {
    for (std::string key : {"Esc", "x", "5", "Enter", "F5", "F12", "Tab", "Backspace"}) {
        HeadlessRun run = runProgram("6 PgDn " + key);
        EXPECT_EQ(run.text(23, 9, 33), "DESIGN A PI PAD               (1)") << key;
        EXPECT_EQ(run.text(0, 29, 69), std::string(69, ' ')) << key << ": the footer is gone";
        EXPECT_EQ(run.text(70, 29, 9), "  9:05:07") << key;
        EXPECT_EQ(run.program->ctx.help.helpTopLine, 27) << key;
    }
    HeadlessRun again = runProgram("6 PgDn Esc F1");
    EXPECT_EQ(again.text(1, 0, 77), shown(helpLine(again.program->ctx.help, 27)));
}

TEST(HelpViewer, F1OnThePadScreenTakesTheTypedEntryFirst) {
    HeadlessRun inHelp = runProgram("1 F5 type:20 F1");
    EXPECT_EQ(inHelp.text(1, 0, 77), shown(helpLine(inHelp.program->ctx.help, 0)));
    EXPECT_DOUBLE_EQ(inHelp.program->ctx.pads.pads[1].attenuationDb, 20.0);

    HeadlessRun back = runProgram("1 F5 type:20 F1 Esc");
    EXPECT_EQ(back.text(66, 11, 10), "  20.00 dB");
    EXPECT_EQ(back.text(54, 12, 21), " Value of R1  61.11  ");
}

// The key that leaves the help is used up by it and does not act on the pad screen afterwards.
TEST(HelpViewer, TheKeyThatLeavesDoesNotActOnThePadScreen) {
    for (std::string key : {"F6", "F10", "Alt+C", "F2"}) {
        HeadlessRun run = runProgram("1 F5 type:20 Enter F1 " + key);
        EXPECT_EQ(run.text(66, 9, 10), "  50.00  Ω") << key;
        EXPECT_EQ(run.text(66, 11, 10), "  20.00 dB") << key;
        EXPECT_EQ(run.text(54, 10, 1), " ") << key << ": no link";
        EXPECT_EQ(run.text(66, 15, 10), "  1.000  W") << key << ": levels still in watts";
    }
}
