// Clicks and wheel notches through the headless front-end: each run with pointer steps must leave
// exactly the screen, colours and description of the run that presses the keys they stand for,
// and land where the case says; and the walk's own rules on small descriptions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/common/describeJson.h"
#include "frontends/common/keyNames.h"
#include "frontends/common/pointerKeys.h"
#include "frontends/common/screenText.h"
#include "tests/headlessRun.h"
#include "tests/shownText.h"

namespace {

struct Outcome {
    int status = -1;
    std::string text, colours, described;
    platform::ScreenDescription description;
};

Outcome outcomeOf(const std::string& keys) {
    HeadlessRun run = runProgram(keys);
    const platform::ScreenDescription& description = run.program->host.finalDescription;
    return {run.status, screenTextUtf8(run.screen), screenColours(run.screen), describeJson(description), description};
}

// The focused field's label, or the selected line's where there are no fields.
std::string focusOf(const platform::ScreenDescription& description) {
    for (const platform::DescribedField& field : description.fields)
        if (field.focused) return field.label;
    for (const platform::DescribedItem& item : description.menu)
        if (item.selected && item.key.empty()) return item.label;
    return "";
}

void expectSameRun(const std::string& id, const std::string& pointer, const std::string& keys) {
    const Outcome byPointer = outcomeOf(pointer), byKeys = outcomeOf(keys);
    EXPECT_EQ(byPointer.status, byKeys.status) << id;
    EXPECT_EQ(byPointer.text, byKeys.text) << id;
    EXPECT_EQ(byPointer.colours, byKeys.colours) << id;
    EXPECT_EQ(byPointer.described, byKeys.described) << id;
}

struct PointerCase {
    std::string id;
    std::string pointer;  // the script with clicks and notches
    std::string keys;     // the same script with the keys they stand for
    std::string focus;    // the field or colour line focused at the end ("" where none is)
    std::string title;
};

std::string repeated(const std::string& token, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += " " + token;
    return out;
}

// The pad screen with both impedances taken, the cursor on the attenuation row.
const std::string padWithImpedances = "1 type:50 Enter Down type:50 Enter Down";
const std::string calculator = "4 type:100 Enter Down type:47 Enter Down";

}  // namespace

TEST(PointerKeys, AClickOnAMainMenuItemChoosesIt) {
    const char* titles[] = {"PI PAD DESIGN",
                            "TEE PAD DESIGN",
                            "BAL PAD DESIGN",
                            "PARALLEL RESISTOR CALCULATOR",
                            "PARALLEL RESISTORS FIND RB",
                            "MIRDANOX.EXE Information and Help the attenuator pad calculator",
                            "COLOUR MENU"};
    for (int item = 0; item < 8; ++item) {
        const std::string digit = std::to_string(item + 1), row = std::to_string(9 + item);
        // On the item's text, and at the edge of its row.
        for (const char* column : {"30", "0"}) {
            const std::string click = std::string("click:") + column + "," + row;
            expectSameRun(click, click, digit);
            const Outcome got = outcomeOf(click);
            if (item < 7) {
                EXPECT_EQ(got.description.title, titles[item]) << click;
            } else {
                EXPECT_EQ(got.status, 0) << "item 8 ends the program";
                EXPECT_EQ(got.description.title, "") << "the main menu is gone";
            }
        }
    }
}

// A click on a row walks there with the keys, each taking what Up or Down takes: the pending
// entry, a refused one; the screen's next key comes only after the walk.
TEST(PointerKeys, AClickOnAFieldWalksThereAsTheArrowsDo) {
    const std::vector<PointerCase> cases = {
        {"pad: down to R3, taking the typed attenuation", padWithImpedances + " Home type:20 click:60,14 type:5",
         padWithImpedances + " Home type:20 Down Down Down type:5", "Value of R3", "PI PAD DESIGN"},
        {"pad: up from R1 to the source, on the value cells", padWithImpedances + " Down type:5 click:75,9 Enter",
         padWithImpedances + " Down type:5 Up Up Up Enter", "Source ohms", "PI PAD DESIGN"},
        {"pad: round the end from the source to the load level", padWithImpedances + " Up Up click:56,16",
         padWithImpedances + " Up Up Up", "Load level", "PI PAD DESIGN"},
        {"pad: a refused attenuation is handled at the first key, and the walk goes on",
         padWithImpedances + " Home type:500 Space Space Space Space Space Space click:60,15",
         padWithImpedances + " Home type:500 Space Space Space Space Space Space Down Down Down Down", "Source level",
         "PI PAD DESIGN"},
        {"pad: before the impedances only their rows are reached, the walk stops when it goes no nearer",
         "1 Home type:1G click:60,13", "1 Home type:1G Down Down", "Source ohms", "PI PAD DESIGN"},
        {"pad: a click on the focused row changes nothing", padWithImpedances + " type:3 click:60,11",
         padWithImpedances + " type:3", "Attenuation", "PI PAD DESIGN"},
        {"calculator: down two rows, taking the entry", calculator + " type:22 click:35,20",
         calculator + " type:22 Down Down", "Value of R5", "PARALLEL RESISTOR CALCULATOR"},
        {"calculator: round the top from R1 to R8", "4 type:10 click:30,23", "4 type:10 Up", "Value of R8",
         "PARALLEL RESISTOR CALCULATOR"},
        {"finder: without a target only its row is reached", "5 click:30,17", "5 Down", "Target...RX",
         "PARALLEL RESISTORS FIND RB"},
        {"finder: from RA up to the target", "5 type:100 Enter click:30,16", "5 type:100 Enter Up", "Target...RX",
         "PARALLEL RESISTORS FIND RB"},
        {"finder: from RA down to RB, taking RA", "5 type:100 Enter type:220 click:45,18",
         "5 type:100 Enter type:220 Down", "Value of RB", "PARALLEL RESISTORS FIND RB"},
        {"colour menu: down two lines, then a colour changed there", "7 click:33,14 Right", "7 Down Down Right",
         "Ohms colour..", "COLOUR MENU"},
        {"colour menu: round the top to the last line, clicked on its number", "7 click:48,17", "7 Up", "Bar backgrnd",
         "COLOUR MENU"},
    };
    for (const PointerCase& c : cases) {
        expectSameRun(c.id, c.pointer, c.keys);
        const Outcome got = outcomeOf(c.pointer);
        EXPECT_EQ(focusOf(got.description), c.focus) << c.id;
        EXPECT_EQ(got.description.title, c.title) << c.id;
    }
    // The walk before the impedances really stopped: one key more would have moved on.
    EXPECT_NE(outcomeOf("1 Home type:1G click:60,13").described, outcomeOf("1 Home type:1G Down Down Down").described);
}

TEST(PointerKeys, AWheelNotchIsThreeLinesInTheHelpViewerOnly) {
    struct Case {
        std::string id, pointer, keys;
        int helpLine;
    };
    const std::vector<Case> cases = {
        {"down", "6 wheel:down", "6 Down Down Down", 3},
        {"two notches", "6 wheel:down wheel:down", "6" + repeated("Down", 6), 6},
        {"up", "6 PgDn wheel:up", "6 PgDn Up Up Up", 24},
        {"up at the top stops at the first key", "6 wheel:up", "6 Up", 0},
        {"down at the end stops at the first key", "6 End wheel:down", "6 End Down", 246},
        {"down near the end", "6 End Up wheel:down", "6 End Up Down", 246},
        {"main menu", "wheel:down wheel:up", "", -1},
        {"pad screen", "1 wheel:down", "1", -1},
        {"colour menu", "7 wheel:up", "7", -1},
    };
    for (const Case& c : cases) {
        expectSameRun(c.id, c.pointer, c.keys);
        EXPECT_EQ(outcomeOf(c.pointer).description.helpLine, c.helpLine) << c.id;
    }
}

TEST(PointerKeys, ClicksAnywhereElseDoNothing) {
    const std::vector<std::string> scripts = {
        "",          // main menu: above the items, below them, on the clock
        "1",         // pad screen: on the diagram beside a field, left of a label, right of a value, on a figure
        calculator,  // calculator: on the diagram, on the Parallel RX row
        "6 PgDn",    // help viewer: on the text
        "7",         // colour menu: the help lines below it
    };
    const std::vector<std::vector<std::string>> clicks = {
        {"click:30,8", "click:30,17", "click:72,29"},
        {"click:10,11", "click:53,12", "click:76,9", "click:2,20"},
        {"click:10,10", "click:35,24", "click:79,0"},
        {"click:10,5", "click:40,20"},
        {"click:35,22", "click:35,24"},
    };
    for (size_t s = 0; s < scripts.size(); ++s)
        for (const std::string& click : clicks[s])
            expectSameRun(scripts[s] + " " + click, scripts[s] + " " + click, scripts[s]);
}

// The walk judged on descriptions made by hand: a key that leaves the focus where it was ends it,
// a click elsewhere replaces it, and only a help viewer scrolls.
TEST(PointerKeys, TheWalkEndsWhenAKeyDoesNotMoveTheFocusOrAnotherClickComes) {
    auto rows = [](size_t focused) {
        platform::ScreenDescription shown;
        shown.title = "ROWS";
        for (uint8_t row = 0; row < 6; ++row)
            shown.fields.push_back({"Row", "     ", static_cast<uint8_t>(10 + row), 20, 5, row == focused});
        return shown;
    };
    const platform::Keystroke down = *keyByName("Down"), up = *keyByName("Up");
    auto is = [](const std::optional<platform::Keystroke>& got, platform::Keystroke wanted) {
        return got && got->scan == wanted.scan && got->character == wanted.character;
    };

    PointerKeys pointer;
    pointer.click(rows(0), 22, 12);
    EXPECT_TRUE(pointer.busy());
    EXPECT_TRUE(is(pointer.next(rows(0)), down));
    EXPECT_TRUE(is(pointer.next(rows(1)), down));
    EXPECT_FALSE(pointer.busy()) << "the last key is given";
    EXPECT_FALSE(pointer.next(rows(2)));

    pointer.click(rows(0), 22, 13);
    EXPECT_TRUE(is(pointer.next(rows(0)), down));
    EXPECT_FALSE(pointer.next(rows(0))) << "the focus did not move";
    EXPECT_FALSE(pointer.busy());

    pointer.click(rows(1), 22, 15);
    EXPECT_TRUE(is(pointer.next(rows(1)), up)) << "round the top is the shorter way";
    EXPECT_FALSE(pointer.next(rows(2))) << "moved away from the target";

    pointer.click(rows(0), 22, 13);
    EXPECT_TRUE(is(pointer.next(rows(0)), down));
    pointer.click(rows(1), 22, 10);
    EXPECT_TRUE(is(pointer.next(rows(1)), up)) << "the new click replaced the walk";
    pointer.click(rows(0), 22, 13);
    pointer.click(rows(0), 0, 13);
    EXPECT_FALSE(pointer.busy()) << "a click on nothing ends the walk too";
    pointer.click(rows(0), 22, 13);
    platform::ScreenDescription otherScreen = rows(0);
    otherScreen.title = "OTHER";
    EXPECT_FALSE(pointer.next(otherScreen)) << "another screen ends it";

    pointer.wheel(rows(0), false);
    EXPECT_FALSE(pointer.busy()) << "no help viewer, no scrolling";
}
