// Links that carry a pad design: a fragment's keys, run on the program, design what the
// fragment says, and the design's description gives the fragment back; fragments that cannot be
// read give a reason and no keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/common/designLink.h"
#include "frontends/headless/headlessHost.h"
#include "shell/program.h"
#include "tests/tempDirectory.h"

namespace {

// The description of the screen `keys` leave, from start-up.
platform::ScreenDescription describedAfter(const std::vector<std::string>& keys) {
    TempDirectory folder;
    std::string script, error;
    for (const std::string& key : keys) script += (script.empty() ? "" : " ") + key;
    std::optional<std::vector<ScriptStep>> steps = parseKeyScript(script, error);
    EXPECT_TRUE(steps.has_value()) << error << " in " << script;
    HeadlessHost host(steps.value_or(std::vector<ScriptStep>{}), {}, 9 * 3600.0);
    runProgram(host, {}, host.faults);
    return host.finalDescription;
}

TEST(DesignLink, aFragmentDesignsWhatItSaysAndTheDesignGivesItBack) {
    struct Case {
        std::string fragment;
        std::string written;  // the fragment of the design on the screen after its keys
    };
    const std::vector<Case> cases{
        {"pad=pi&zs=50&zl=50&att=20", "pad=pi&zs=50&zl=50&att=20&sl=1W"},
        {"pad=tee&zs=50&zl=600&att=30&sl=10mW", "pad=tee&zs=50&zl=600&att=30&sl=10mW"},
        {"pad=bal&zs=600&zl=600&att=6.5&sl=2V", "pad=bal&zs=600&zl=600&att=6.5&sl=2V"},
        // Resistors that match neither end stay resistors; prefixes as typed or as shown.
        {"pad=tee&zs=50&zl=75&r1=100&r2=4k7&r3=1.5k", "pad=tee&zs=50&zl=75&r1=100&r2=4.7k&r3=1.5k&sl=1W"},
        {"pad=tee&zs=50&zl=75&r1=100&r2=4k7&r3=100%C2%B5", "pad=tee&zs=50&zl=75&r1=100&r2=4.7k&r3=100u&sl=1W"},
        {"sl=20mW&att=3&zl=1k&zs=1k&pad=pi", "pad=pi&zs=1k&zl=1k&att=3&sl=20mW"},
        {"pad=pi&zs=50", "pad=pi&zs=50"},
        {"pad=bal", "pad=bal"},
    };
    for (const Case& c : cases) {
        LinkKeys link = keysForFragment(c.fragment);
        ASSERT_EQ(link.error, "") << c.fragment;
        platform::ScreenDescription shown = describedAfter(link.keys);
        EXPECT_EQ(designFragment(shown).value_or("<being typed>"), c.written) << c.fragment;
        // What was written designs the same again.
        EXPECT_EQ(designFragment(describedAfter(keysForFragment(c.written).keys)).value_or("<being typed>"), c.written);
    }
}

TEST(DesignLink, otherScreensAndEntriesUnderWayGiveNoDesign) {
    EXPECT_EQ(designFragment(describedAfter({})), std::optional<std::string>(""));
    EXPECT_EQ(designFragment(describedAfter({"4"})), std::optional<std::string>(""));
    std::vector<std::string> keys = keysForFragment("pad=pi&zs=50&zl=50&att=20").keys;
    for (const char* typed : {"Home", "3"}) keys.emplace_back(typed);
    EXPECT_EQ(designFragment(describedAfter(keys)), std::nullopt);
}

TEST(DesignLink, fragmentsThatCannotBeReadGiveAReasonAndNoKeys) {
    const std::vector<std::string> fragments{
        "pad=xx",
        "pad=pi&zs=50&zs=60",
        "pad=pi&att=20",
        "pad=pi&zl=50",
        "pad=pi&zs=50&zl=50&att=20&r1=5&r2=5&r3=5",
        "pad=pi&zs=50&zl=50&r1=5",
        "pad=pi&zs=5x",
        "pad=pi&zs=1234567890",
        "pad=pi&zs=50&zl=50&sl=1",
        "pad=pi&zs=&zl=50",
        "pad=pi&&zs=50",
        "pad=pi&zs=50%2",
        "pad=pi&zs=5%zz",
        "pad=pi&colour=3",
        "pad=pi&zs=50&zl=50&att=2" + std::string(300, '0'),
        "<img src=x onerror=alert(1)>",
        "%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E",
        "pad=pi&zs=50&zl=50&att=20%00",
    };
    for (const std::string& fragment : fragments) {
        LinkKeys link = keysForFragment(fragment);
        EXPECT_TRUE(link.keys.empty()) << fragment;
        EXPECT_NE(link.error.find("cannot be read"), std::string::npos) << fragment << ": " << link.error;
        // However long the fragment, the message quotes a short piece of it.
        EXPECT_LT(link.error.size(), 140U) << link.error;
    }
    EXPECT_TRUE(keysForFragment("").keys.empty());
    EXPECT_EQ(keysForFragment("").error, "");
}

}  // namespace
