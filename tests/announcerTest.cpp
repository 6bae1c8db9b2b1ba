// What the page's screen reader hears: the announcements made from the descriptions the program
// presents, on a real run (each change said once, blinks and typing not at all) and on
// descriptions made for the cases a run does not reach easily.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/common/announcer.h"
#include "frontends/headless/headlessHost.h"
#include "shell/program.h"
#include "tests/shownText.h"
#include "tests/tempDirectory.h"

namespace {

// A headless host that announces at each presentation, as the web host does.
class AnnouncingHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    void present(const platform::Video& video, const platform::ScreenDescription& description) override {
        HeadlessHost::present(video, description);
        // Only presentations that have something to say are kept, so a cursor blink leaves no
        // empty entry in said.
        if (std::string text = announcer.next(description); !text.empty()) said.push_back(text);
    }
    std::vector<std::string> said;

private:
    // One announcer serves the whole run, because next() is given only the new description and
    // must know what came before it.
    Announcer announcer;
};

std::vector<std::string> announced(const std::string& keys) {
    TempDirectory folder;
    std::string error;
    std::optional<std::vector<ScriptStep>> steps = parseKeyScript(keys, error);
    // A script that does not parse fails the test here, but the run goes on with no steps instead
    // of reading an empty optional.
    EXPECT_TRUE(steps.has_value()) << error;
    AnnouncingHost host(steps.value_or(std::vector<ScriptStep>{}), {}, 9 * 3600.0);
    runProgram(host, {}, host.faults);
    return host.said;
}

bool holdsBoxCharacter(const std::string& text) {
    // In UTF-8, U+2500 to U+257F are E2 94 xx and E2 95 xx, and U+2580 to U+259F are E2 96 80 to
    // E2 96 9F, so the square U+25A0, E2 96 A0, does not count. The bound i + 2 < size keeps the
    // three-byte look inside the text, even an empty one.
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        auto second = static_cast<unsigned char>(text[i + 1]), third = static_cast<unsigned char>(text[i + 2]);
        if (static_cast<unsigned char>(text[i]) == 0xE2 &&
            (second == 0x94 || second == 0x95 || (second == 0x96 && third <= 0x9F)))
            return true;
    }
    return false;
}

TEST(Announcer, aRunIsToldScreenMoveFieldFiguresAndRefusalEachOnce) {
    // Ticks let the cursor blink and the clock turn between the keys: neither is said.
    std::vector<std::string> said =
        announced("wait:40 Down wait:40 Up 1 type:50 wait:20 Down" + typedOver("50", "Down") + typedOver("20") +
                  " wait:40" + typedOver("500") + " wait:40 Esc");
    // A matched 50 Ω pad at 20 dB: 1 W at the source leaves 10 mW at the load, and the square root
    // of 0.01 * 50 is 0.7071 V.
    const std::string designedFigures =
        "R1 61.11 Ω. R2 247.5 Ω. R3 61.11 Ω. R1 dissipation 818.2 mW. R2 dissipation 163.6 mW. "
        "R3 dissipation 8.182 mW. Source level 1.000 W. Load level 10.00 mW. Load voltage 707.1 mV. "
        "Attenuation 20.00 dB. Input Rho 0.000. Input VSWR 1.000 :1. Input return loss >200.0 dB. "
        "Output Rho 0.000. Output VSWR 1.000 :1. Output return loss >200.0 dB";
    std::vector<std::string> expected{
        "ATTENUATOR PAD CALCULATOR. DESIGN A PI PAD, 1 of 8",
        "DESIGN A T-PAD, 2 of 8",
        "DESIGN A PI PAD, 1 of 8",
        "PI PAD DESIGN. Source ohms, empty, 1.000 Ω to 10.00 kΩ",
        "Load ohms, empty, 1.000 Ω to 10.00 kΩ",
        "Attenuation, empty, 0.001 dB to 126.0 dB",
        designedFigures,
        "Refused: 500, the range is 0.001 dB to 126.0 dB",
        "ATTENUATOR PAD CALCULATOR. DESIGN A PI PAD, 1 of 8",
    };
    // Comparing the whole list also proves that nothing else was said during the waits. 500 is
    // above the limit of 126.0 dB and so gives the refusal; Esc then brings back the main menu,
    // said in full with its title.
    EXPECT_EQ(said, expected);
    for (const std::string& text : said) EXPECT_FALSE(holdsBoxCharacter(text)) << text;
}

TEST(Announcer, aSecondEntryTellsOnlyTheFiguresItChanged) {
    std::vector<std::string> said =
        announced("1" + typedOver("50", "Down") + typedOver("50", "Down") + typedOver("20") + typedOver("10"));
    // back() needs a vector that is not empty, so the test stops here if nothing was said.
    ASSERT_FALSE(said.empty());
    const std::string& last = said.back();
    EXPECT_NE(last.find("Attenuation 10.00 dB"), std::string::npos) << last;
    EXPECT_NE(last.find("R2 "), std::string::npos) << last;
    // The match of a matched pad stays as it was.
    EXPECT_EQ(last.find("Input Rho"), std::string::npos) << last;
}

platform::ScreenDescription screen(const std::string& title) {
    platform::ScreenDescription description;
    description.title = title;
    return description;
}

TEST(Announcer, describedCases) {
    platform::ScreenDescription colours = screen("COLOUR MENU");
    colours.menu = {{"", "Background", "1", true, 5, 10, 20}, {"", "Text colour", "15", false, 6, 10, 20}};
    platform::ScreenDescription changedColour = colours;
    changedColour.menu[0].value = "2";
    platform::ScreenDescription movedColour = colours;
    movedColour.menu[0].selected = false;
    movedColour.menu[1].selected = true;

    platform::ScreenDescription pad = screen("PI PAD DESIGN");
    pad.fields = {{"Attenuation", "  20.00 dB", 11, 66, 10, true}};
    pad.limits = "0.001 dB to 126.0 dB";
    platform::ScreenDescription typing = pad;
    // Only the field's value differs from pad, as in the middle of typing over it.
    typing.fields[0].value = "3 20.00 dB";
    platform::ScreenDescription saved = pad;
    saved.status = "File saved as PAD20_0P.001";

    // The bytes are U+2554, U+2550, U+2588, U+2502 and U+25A0 in turn. The last alone is kept, and
    // the blanks left around the others shrink to one between words.
    platform::ScreenDescription boxes =
        screen("\xE2\x95\x94\xE2\x95\x90 HELP \xE2\x96\x88\xE2\x94\x82 TEXT \xE2\x96\xA0");
    platform::ScreenDescription crash = screen("The programme has crashed!");
    // The second figure is box lines alone, so it must vanish together with its separator.
    crash.figures = {{"", "Run-time error 205"}, {"", "\xE2\x94\x80\xE2\x94\x80"}};
    platform::ScreenDescription help = screen("HELP");
    help.helpLine = 0;
    help.helpLines = 274;
    platform::ScreenDescription helpPaged = help;
    helpPaged.helpLine = 21;

    struct Case {
        const char* id;
        // The cases refer to the descriptions above without copying them, so those must outlive
        // the table.
        const platform::ScreenDescription& before;
        const platform::ScreenDescription& now;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"a colour changed is its line again", colours, changedColour, "Background, 2, 1 of 2"},
        {"a colour line chosen", colours, movedColour, "Text colour, 15, 2 of 2"},
        {"nothing changed", pad, pad, ""},
        {"typing is not said", pad, typing, ""},
        {"a status message", pad, saved, "File saved as PAD20_0P.001"},
        // Box lines and blocks (U+2500 to U+259F) go; the square after them (U+25A0) stays.
        {"box characters are no words", pad, boxes, "HELP TEXT \xE2\x96\xA0"},
        {"a screen with neither menu nor fields is its figures", pad, crash,
         "The programme has crashed!. Run-time error 205"},
        {"the help viewer's page", help, helpPaged, "Line 22 of 274"},
    };
    for (const Case& c : cases) EXPECT_EQ(announcement(c.before, c.now), c.expected) << c.id;
}

}  // namespace
