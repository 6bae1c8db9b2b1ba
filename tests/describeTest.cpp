// What every screen says it shows is what its cells show: the title, each menu item and field at
// its place, the one selected and the one focused, the limits, the status and the figures. The
// cells are read from the picture (glyph recognition), the description from the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/common/describeJson.h"
#include "frontends/common/screenText.h"
#include "help/helpText.h"
#include "screen/cp437.h"
#include "shell/program.h"
#include "tests/machineFixture.h"
#include "tests/shownText.h"
#include "tests/tempDirectory.h"

namespace {

struct ScreenCase {
    std::string id;
    std::string keys;  // from start-up; the description is the one of the screen the keys leave
    std::string title;
    Simulated simulated = Simulated::nothing;
};

// Keys that type `value` over a field's cells, take it with Enter and go to the next row.
std::string entered(const std::string& value) {
    return typedOver(value, "Enter") + " Down ";
}

const std::string piPad = "1 " + entered("50") + entered("50") + entered("20");

const std::vector<ScreenCase> screenCases{
    {"mainMenu", "", "ATTENUATOR PAD CALCULATOR"},
    {"mainMenuMoved", "Down Down Down", "ATTENUATOR PAD CALCULATOR"},
    {"piPadEmpty", "1", "PI PAD DESIGN"},
    {"piPadDesigned", piPad, "PI PAD DESIGN"},
    {"piPadTyping", piPad + " Home type:3", "PI PAD DESIGN"},
    {"piPadSaved", piPad + " F4", "PI PAD DESIGN"},
    {"piPadSavedThenMoved", piPad + " F4 Down", "PI PAD DESIGN"},
    {"piPadVolts", piPad + " F2 Down Down Down", "PI PAD DESIGN"},
    {"teePadMatching", "2 " + entered("50") + entered("75") + entered("10") + " F10", "TEE PAD DESIGN"},
    {"balancedPad", "3 F6 Down Down", "BAL PAD DESIGN"},
    {"rejectedEntry", "1 " + entered("50") + typedOver("1G"), "PI PAD DESIGN"},
    {"calculator", "4 " + entered("100") + entered("47") + typedOver("1k", "Down") + " type:2",
     "PARALLEL RESISTOR CALCULATOR"},
    {"finderEmpty", "5", "PARALLEL RESISTORS FIND RB"},
    {"finderPair", "5 " + typedOver("1k") + typedOver("2k2"), "PARALLEL RESISTORS FIND RB"},
    {"finderFromPad", piPad + " Esc 5 Alt+1 " + typedOver("1k") + " Down", "PARALLEL RESISTORS FIND RB"},
    {"help", "6", ""},
    {"helpPaged", "6 PgDn PgDn Down", ""},
    {"helpExported", "6 S", ""},
    {"colourMenu", "7 Down Down Right", "COLOUR MENU"},
    {"runTimeError", "", "The programme has crashed!", Simulated::overflow},
    {"refusal", "", "Needs DOS 4.0 or higher", Simulated::dos3},
};

// A text as words: no blanks at the ends, each run of blanks made one.
std::string words(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// `width` cells of a row of the picture, as UTF-8.
std::string cells(const SeenScreen& screen, int column, int row, int width) {
    std::string out;
    if (row < 0 || row >= screen.rows) return out;  // the text screen has 25 rows
    for (int c = column; c < column + width && c < screen.columns; ++c) out += cp437ToUtf8(screen.at(c, row).code);
    return out;
}

std::string withoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// Some row shows `wanted` as words; or, `spaced` out, with its letters spread over the row.
bool anyRowHas(const SeenScreen& screen, const std::string& wanted, bool spaced = false) {
    for (int row = 0; row < screen.rows; ++row) {
        const std::string shown = cells(screen, 0, row, screen.columns);
        if (spaced ? withoutBlanks(shown).find(withoutBlanks(wanted)) != std::string::npos
                   : words(shown).find(wanted) != std::string::npos)
            return true;
    }
    return false;
}

// The highlight bar: index 11 on index 2.
bool highlighted(const SeenScreen& screen, int column, int row) {
    const SeenCell& cell = screen.at(column, row);
    return cell.background == 2;
}

// A case's name in gtest's messages.
void PrintTo(const ScreenCase& screenCase, std::ostream* out) {
    *out << screenCase.id;
}

}  // namespace

class Describe : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Describe, WhatTheScreenSaysIsWhatItsCellsShow) {
    const ScreenCase& c = GetParam();
    TempDirectory directory;
    HeadlessProgram program(c.keys, 10 * 3600.0, {}, c.simulated);
    program.run(programMain);
    const SeenScreen& screen = program.host.finalScreen;
    const platform::ScreenDescription& described = program.host.finalDescription;
    const uint8_t cursorColumn = program.host.finalCursorColumn, cursorRow = program.host.finalCursorRow;
    SCOPED_TRACE(std::string(c.id) + "\n" + screenTextUtf8(screen) + describeJson(described));

    if (described.helpLine >= 0) {
        // The help viewer: the title is the text's first line, and the page shows the line said.
        EXPECT_EQ(described.title, words(utf8FromCp437(helpLine(program.ctx.help, 0))));
        EXPECT_EQ(cells(screen, 1, 0, helpLineLength), utf8FromCp437(helpLine(program.ctx.help, described.helpLine)));
        EXPECT_EQ(described.helpLines, helpLineCount);
    } else {
        EXPECT_EQ(described.title, c.title);
    }
    if (c.simulated == Simulated::nothing && described.helpLine < 0) {
        // Banner titles: the large letters, one to a block of cells, spell the title.
        EXPECT_TRUE(anyRowHas(screen, described.title, true)) << "title " << described.title;
    } else if (c.simulated != Simulated::nothing) {
        EXPECT_TRUE(anyRowHas(screen, described.title)) << "title " << described.title;
    }

    int selected = 0;
    for (const platform::DescribedItem& item : described.menu) {
        const std::string shown = words(cells(screen, item.column, item.row, item.width));
        EXPECT_EQ(shown.substr(0, item.label.size()), item.label) << "menu item at row " << int(item.row);
        if (!item.key.empty()) {
            EXPECT_NE(shown.find("(" + item.key + ")"), std::string::npos) << item.label;
        }
        if (!item.value.empty()) {
            EXPECT_TRUE(anyRowHas(screen, item.label + " " + item.value)) << item.label;
        }
        // The main menu marks the selected item with the bar, the colour menu with the cursor.
        const bool marked = item.key.empty() ? cursorRow == item.row : highlighted(screen, item.column, item.row);
        EXPECT_EQ(marked, item.selected) << item.label;
        selected += item.selected;
    }
    if (!described.menu.empty()) {
        EXPECT_EQ(selected, 1);
    }

    int focused = 0;
    for (const platform::DescribedField& field : described.fields) {
        EXPECT_EQ(cells(screen, field.column, field.row, field.width), field.value) << field.label;
        // The label stands on the field's row, left of the value.
        EXPECT_NE(words(cells(screen, 0, field.row, field.column)).find(field.label), std::string::npos) << field.label;
        const bool cursorIn =
            cursorRow == field.row && cursorColumn >= field.column && cursorColumn < field.column + field.width;
        EXPECT_EQ(cursorIn, field.focused) << field.label;
        focused += field.focused;
    }
    if (!described.fields.empty()) {
        EXPECT_EQ(focused, 1);
    }

    if (!described.limits.empty()) {
        EXPECT_TRUE(anyRowHas(screen, described.limits)) << described.limits;
    }
    if (!described.status.empty()) {
        EXPECT_NE(words(cells(screen, 0, 28, 80)).find(described.status), std::string::npos);
    } else {
        EXPECT_EQ(words(cells(screen, 25, 28, 13)).find("File"), std::string::npos);
    }
    for (const platform::DescribedFigure& figure : described.figures)
        if (figure.label != "Error beep") {
            EXPECT_TRUE(anyRowHas(screen, figure.value)) << figure.label;
        }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, Describe, ::testing::ValuesIn(screenCases),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) { return param.param.id; });

// What each screen says beyond its cells: the focus, the selection, the limits and the figures.
TEST(DescribeContent, TheScreensSayWhatTheyHold) {
    TempDirectory directory;
    HeadlessProgram pad(piPad + " F4", 10 * 3600.0);
    pad.run(programMain);
    const platform::ScreenDescription& shown = pad.host.finalDescription;
    ASSERT_EQ(shown.fields.size(), 8u);
    EXPECT_EQ(shown.fields[2].label, "Attenuation");
    EXPECT_EQ(words(shown.fields[2].value), "20.00 dB");
    EXPECT_TRUE(shown.fields[3].focused);  // three rows down from the source
    EXPECT_EQ(shown.status, "File saved as PAD20_0P.001");
    bool attenuation = false;
    for (const platform::DescribedFigure& figure : shown.figures)
        attenuation = attenuation || (figure.label == "Attenuation" && words(figure.value) == "20.00 dB");
    EXPECT_TRUE(attenuation);

    HeadlessProgram menu("Down Down", 10 * 3600.0);
    menu.run(programMain);
    const platform::ScreenDescription& main = menu.host.finalDescription;
    ASSERT_EQ(main.menu.size(), 8u);
    EXPECT_EQ(main.menu[1].label, "DESIGN A T-PAD");
    EXPECT_EQ(main.menu[1].key, "2");
    EXPECT_EQ(main.menu[5].label, "HELP and INFORMATION");
    EXPECT_EQ(main.menu[7].label, "END THE PROGRAMME");
    EXPECT_TRUE(main.menu[2].selected);
    EXPECT_EQ(main.fields.size(), 0u);
}
