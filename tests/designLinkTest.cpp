// Links that carry a pad design: a fragment opens the design it says, a design's fragment opens
// that very design again (random sessions of keys, compared screen for screen), the links of
// earlier builds open as their keys typed them, and a value that its field would refuse opens
// nothing and says which value and which range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "frontends/common/designLink.h"
#include "frontends/common/screenText.h"
#include "frontends/headless/headlessHost.h"
#include "shell/program.h"

namespace {

struct Shown {
    SeenScreen screen;
    platform::ScreenDescription description;
    size_t toneChanges = 0;  // the error beep's among them
};

// The screen `keys` leave, from start-up, with a design opened first when one is given.
// (Nothing is saved: the runs write no files.)
Shown shownAfter(const std::vector<std::string>& keys, const PadOpening* opening = nullptr) {
    std::string script, error;
    for (const std::string& key : keys) script += (script.empty() ? "" : " ") + key;
    std::optional<std::vector<ScriptStep>> steps = parseKeyScript(script, error);
    EXPECT_TRUE(steps.has_value()) << error << " in " << script;
    HeadlessHost host(steps.value_or(std::vector<ScriptStep>{}), {}, 9 * 3600.0);
    runProgram(host, {}, host.faults, {}, opening);
    return {host.finalScreen, host.finalDescription, host.tones.size()};
}

// The screen a fragment opens (none when it cannot be read).
std::optional<Shown> opened(const std::string& fragment) {
    LinkedDesign link = designOfFragment(fragment);
    EXPECT_EQ(link.error, "") << fragment;
    if (!link.opening) return std::nullopt;
    return shownAfter({}, &*link.opening);
}

std::string fragmentOf(const Shown& shown) {
    return designFragment(shown.description).value_or("<being typed>");
}

// What a design shows: the screen's text but for the clock and the limits line (which follow the
// row selected, no part of the design), its fields' texts and its figures.
std::string designShown(const Shown& shown, bool withClock = false) {
    std::string text;
    for (int row = 0; row < shown.screen.rows - (withClock ? 0 : 1); ++row) {
        std::string line = screenRowUtf8(shown.screen, row);
        if (row == 18) line = screenRowUtf8(shown.screen, row).substr(0, 54);
        text += line + "\n";
    }
    for (const platform::DescribedField& field : shown.description.fields)
        text += field.label + ": " + field.value + "\n";
    for (const platform::DescribedFigure& figure : shown.description.figures)
        text += figure.label + ": " + figure.value + "\n";
    return shown.description.title + "\n" + text + shown.description.status;
}

// The lines in which two screens differ, "" when none.
std::string differences(const std::string& got, const std::string& expected) {
    std::vector<std::string> lines[2];
    for (int side = 0; side < 2; ++side) {
        const std::string& text = side == 0 ? got : expected;
        for (size_t start = 0; start <= text.size();) {
            size_t end = std::min(text.find('\n', start), text.size());
            lines[side].push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    std::string out;
    for (size_t i = 0; i < std::max(lines[0].size(), lines[1].size()); ++i) {
        const std::string a = i < lines[0].size() ? lines[0][i] : "", b = i < lines[1].size() ? lines[1][i] : "";
        if (a != b)
            out.append("line ")
                .append(std::to_string(i))
                .append(":\n  got      ")
                .append(a)
                .append("\n  expected ")
                .append(b)
                .append("\n");
    }
    return out;
}

// Keys that type `value` over a field's nine cells.
void typeOver(std::vector<std::string>& keys, const std::string& value) {
    keys.emplace_back("Home");
    for (char c : value) keys.emplace_back(c == ' ' ? "Space" : std::string(1, c));
    for (size_t i = value.size(); i < 9; ++i) keys.emplace_back("Space");
}

// The keys by which earlier builds opened a link: from the main menu the type's digit, then each
// value typed into its row, Down or Enter taking it, with F2 for a level in volts.
std::vector<std::string> keysOfEarlierBuilds(const std::string& type, const std::vector<std::string>& values) {
    std::vector<std::string> keys{type == "pi" ? "1" : type == "tee" ? "2" : "3"};
    // values: zs, zl, then either att or r1 r2 r3, then the level ("" where not given)
    const bool resistors = values.size() == 6;
    const std::string& level = values.back();
    typeOver(keys, values[0]);
    keys.emplace_back(values[1].empty() ? "Enter" : "Down");
    if (values[1].empty()) return keys;
    typeOver(keys, values[1]);
    keys.emplace_back("Down");
    int downsToLevel = 4;
    if (!resistors && !values[2].empty()) {
        typeOver(keys, values[2]);
        keys.emplace_back("Enter");
    } else if (resistors) {
        keys.emplace_back("Down");
        for (size_t r = 2; r < 5; ++r) {
            typeOver(keys, values[r]);
            keys.emplace_back(r == 4 ? "Enter" : "Down");
        }
        downsToLevel = 1;
    }
    if (!level.empty()) {
        for (int i = 0; i < downsToLevel; ++i) keys.emplace_back("Down");
        if (level.back() == 'V') keys.emplace_back("F2");
        typeOver(keys, level.substr(0, level.size() - 1));
        keys.emplace_back("Enter");
    }
    return keys;
}

// The fragment of earlier builds for the same values.
std::string fragmentOfValues(const std::string& type, const std::vector<std::string>& values) {
    const char* names[] = {"zs", "zl", "att", "sl"};
    const char* resistorNames[] = {"zs", "zl", "r1", "r2", "r3", "sl"};
    std::string fragment = "pad=" + type;
    for (size_t i = 0; i < values.size(); ++i)
        if (!values[i].empty())
            fragment.append("&").append(values.size() == 6 ? resistorNames[i] : names[i]).append("=").append(values[i]);
    return fragment;
}

TEST(DesignLink, aFragmentDesignsWhatItSaysAndTheDesignGivesItBack) {
    struct Case {
        std::string fragment;
        std::string written;  // the fragment of the design on the screen it opens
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
        // The minimum loss as F8 gives it, and values held to more digits than the screen shows.
        {"pad=bal&zs=2.2&zl=150&att=min", "pad=bal&zs=2.2&zl=150&att=min&sl=1W"},
        {"pad=pi&zs=50&zl=50&att=0.00149", "pad=pi&zs=50&zl=50&att=0.00149&sl=1W"},
        {"pad=pi&zs=50.123456789012&zl=50&att=20.5", "pad=pi&zs=50.123456789012&zl=50&att=20.5&sl=1W"},
        // A level entered in one unit and shown in the other.
        {"pad=pi&zs=50&zl=50&att=20&sl=2W&levels=V", "pad=pi&zs=50&zl=50&att=20&sl=2W&levels=V"},
        {"pad=pi&zs=50&zl=50&att=20&sl=3V&levels=W", "pad=pi&zs=50&zl=50&att=20&sl=3V&levels=W"},
    };
    for (const Case& c : cases) {
        std::optional<Shown> shown = opened(c.fragment);
        ASSERT_TRUE(shown) << c.fragment;
        EXPECT_EQ(fragmentOf(*shown), c.written) << c.fragment;
        // What was written opens the same design again.
        std::optional<Shown> again = opened(c.written);
        ASSERT_TRUE(again) << c.written;
        EXPECT_EQ(differences(designShown(*again), designShown(*shown)), "") << c.written;
    }
}

TEST(DesignLink, otherScreensAndEntriesUnderWayGiveNoDesign) {
    EXPECT_EQ(designFragment(shownAfter({}).description), std::optional<std::string>(""));
    EXPECT_EQ(designFragment(shownAfter({"4"}).description), std::optional<std::string>(""));
    std::vector<std::string> keys{"1"};
    typeOver(keys, "50");
    for (const char* typed : {"Down", "Home", "3"}) keys.emplace_back(typed);
    EXPECT_EQ(designFragment(shownAfter(keys).description), std::nullopt);
}

// Links as earlier builds wrote them open as those builds typed them in: the same screen, the
// same row selected, the same limits line.
TEST(DesignLink, linksOfEarlierBuildsOpenAsTheirKeysTypedThem) {
    struct Case {
        std::string type;
        std::vector<std::string> values;
    };
    const std::vector<Case> cases{
        {"pi", {"50", "50", "20", "1W"}},
        {"pi", {"50", "50", "20", ""}},
        {"tee", {"50", "600", "30", ""}},
        {"tee", {"50", "600", "30", "10mW"}},
        {"bal", {"600", "600", "6.5", "2V"}},
        {"tee", {"50", "75", "100", "4k7", "1.5k", "1W"}},
        {"tee", {"50", "75", "100", "4.7k", "100u", ""}},
        {"pi", {"1k", "1k", "3", "20mW"}},
        {"pi", {"50", "", ""}},
        {"pi", {"50", "75", "", ""}},
        {"pi", {"50", "75", "", "5W"}},
        {"bal", {"2.2", "150", "24.34", "1W"}},
        {"pi", {"50", "50", "0.001", "1W"}},
        {"tee", {"75", "50", "1.2E1", "3.5E-2W"}},
        {"pi", {"50", "50", "126", "1W"}},
        {"pi", {"9.5k", "2", "80", "707.1V"}},
    };
    for (const Case& c : cases) {
        const std::string fragment = fragmentOfValues(c.type, c.values);
        LinkedDesign link = designOfFragment(fragment);
        ASSERT_TRUE(link.opening) << fragment << ": " << link.error;
        Shown typed = shownAfter(keysOfEarlierBuilds(c.type, c.values));
        Shown shown = shownAfter({}, &*link.opening);
        EXPECT_EQ(differences(designShown(shown, true), designShown(typed, true)), "") << fragment;
        EXPECT_EQ(shown.description.limits, typed.description.limits) << fragment;
    }
}

// A random value as a person might type it for a field: plain, with a prefix letter, with the
// prefix as the point ("4k7") or with an exponent, now and then beyond the field's range.
std::string randomValue(std::mt19937_64& random, double low, double high, bool prefixes) {
    std::uniform_real_distribution<double> unit(0, 1);
    const double value = low * std::pow(high / low, unit(random));
    const int digits = 1 + static_cast<int>(random() % 6);
    char text[64];
    const int form = prefixes ? static_cast<int>(random() % 4) : static_cast<int>(random() % 2) * 3;
    const int exponent = static_cast<int>(std::floor(std::log10(value)));
    if (form == 1 || form == 2) {
        static const char* letters = "afpnum kMG";
        int group = std::max(-6, std::min(3, static_cast<int>(std::floor(exponent / 3.0))));
        double scaled = value / std::pow(10.0, 3 * group);
        std::snprintf(text, sizeof text, "%.*f", std::max(0, digits - 1 - (exponent - 3 * group)), scaled);
        std::string shown = text;
        char letter = letters[group + 6];
        if (letter == ' ') return shown;
        size_t point = shown.find('.');
        if (form == 2 && point != std::string::npos) return shown.replace(point, 1, 1, letter);
        return shown + letter;
    }
    if (form == 3) {
        std::snprintf(text, sizeof text, "%.*fE%d", std::max(0, digits - 1), value / std::pow(10.0, exponent),
                      exponent);
        return text;
    }
    std::snprintf(text, sizeof text, "%.*f", std::max(0, digits - 1 - exponent), value);
    return text;
}

// A session of keys on a pad screen: values typed into the rows (some refused), rows moved,
// presets, minimum loss, volts and watts, other pad types, now and then a fresh start.
std::vector<std::string> randomSession(std::mt19937_64& random) {
    std::vector<std::string> keys{std::to_string(1 + random() % 3)};
    int row = 0;
    const int actions = 2 + static_cast<int>(random() % 16);
    for (int a = 0; a < actions; ++a) {
        const int pick = static_cast<int>(random() % 100);
        if (pick < 50) {
            std::string value;
            if (row <= 1) value = randomValue(random, 0.8, 12000, true);
            if (row == 2) value = randomValue(random, 0.0005, 140, false);
            if (row >= 3 && row <= 5) value = randomValue(random, 0.005, 2e7, true);
            if (row >= 6) value = randomValue(random, 1e-5, 2e4, true);
            if (value.size() > 9) value.resize(9);
            typeOver(keys, value);
            const char* take[] = {"Enter", "Enter", "Down", "Up"};
            keys.emplace_back(take[random() % 4]);
        } else if (pick < 75) {
            keys.emplace_back(random() % 2 == 0 ? "Down" : "Up");
        } else {
            const char* other[] = {"F2", "F2", "F5", "F6", "F7", "F8", "F8", "F8", "PgUp", "PgDn", "Alt+c"};
            keys.emplace_back(other[random() % 11]);
        }
        if (keys.back() == "Down") row = (row + 1) % 8;
        if (keys.back() == "Up") row = (row + 7) % 8;
        if (keys.back() == "Alt+c" || keys.back() == "F5" || keys.back() == "F6" || keys.back() == "F7") row = 0;
        if (row > 1 && a < 2) row = 0;  // rows beyond the impedances open with them
    }
    return keys;
}

// Whether typing the value a link's message names into its field, on the screen the link was made
// from, is refused too (with the error beep).
bool refusedOnItsScreen(const std::vector<std::string>& keys, const Shown& shown, const std::string& message) {
    const std::string start = "This link's design cannot be read: the value \"";
    if (message.rfind(start, 0) != 0) return false;
    const size_t valueEnd = message.find('"', start.size());
    const std::string value = message.substr(start.size(), valueEnd - start.size());
    const std::string key = message.substr(valueEnd + 5, message.find(' ', valueEnd + 5) - valueEnd - 5);
    const std::vector<std::string> keyRows{"zs", "zl", "att", "r1", "r2", "r3", "sl"};
    const auto row = std::find(keyRows.begin(), keyRows.end(), key) - keyRows.begin();
    int focused = -1;
    for (size_t i = 0; i < shown.description.fields.size(); ++i)
        if (shown.description.fields[i].focused) focused = static_cast<int>(i);
    if (row >= 7 || focused < 0 || value.size() > 9) return false;
    std::vector<std::string> typed = keys;
    for (auto r = focused; r < row; ++r) typed.emplace_back("Down");
    for (auto r = focused; r > row; --r) typed.emplace_back("Up");
    typeOver(typed, value);
    typed.emplace_back("Enter");
    return shownAfter(typed).toneChanges > shown.toneChanges && key.size() == 2 && key[0] == 'r';
}

// The tracking of the row above is a guess (the screen keeps the row on the impedances until
// both are given, and moves it on presets): it only steers which values are typed, every
// session is compared as it ran.
// The ten thousand sessions come from one generator; each quarter of them is a test of its own, so
// that the quarters run side by side. Every quarter draws all the sessions before its own.
class TenThousandDesigns : public testing::TestWithParam<int> {};

TEST_P(TenThousandDesigns, reopenFromTheirLinksAsTheyWere) {
    constexpr int sessions = 10000, quarter = sessions / 4;
    const int first = GetParam() * quarter;
    std::mt19937_64 random(20240611);
    int compared = 0, refused = 0;
    for (int session = 0; session < first + quarter; ++session) {
        std::vector<std::string> keys = randomSession(random);
        if (session < first) continue;
        std::string keyText;
        for (const std::string& key : keys) keyText += key + " ";
        Shown original = shownAfter(keys);
        std::optional<std::string> fragment = designFragment(original.description);
        ASSERT_TRUE(fragment.has_value()) << keyText;
        LinkedDesign link = designOfFragment(*fragment);
        if (!link.opening) {
            // Only a value that its field, on the design's own screen, would refuse now: a
            // resistor entered before the impedances changed, in a design not yet complete.
            ASSERT_TRUE(refusedOnItsScreen(keys, original, link.error)) << link.error << "\nkeys: " << keyText;
            ++refused;
            continue;
        }
        Shown reopened = shownAfter({}, &*link.opening);
        ASSERT_EQ(differences(designShown(reopened), designShown(original)), "") << *fragment << "\nkeys: " << keyText;
        EXPECT_EQ(fragmentOf(reopened), *fragment) << keyText;
        ++compared;
    }
    EXPECT_EQ(compared + refused, quarter);
    std::printf("%d designs reopened as they were, %d links refused as their screens refuse a value\n", compared,
                refused);
}

INSTANTIATE_TEST_SUITE_P(DesignLink, TenThousandDesigns, testing::Range(0, 4));

TEST(DesignLink, fragmentsThatCannotBeReadGiveAReasonAndNoDesign) {
    const std::vector<std::string> fragments{
        "pad=xx",
        "pad=pi&zs=50&zs=60",
        "pad=pi&att=20",
        "pad=pi&zs=50&zl=50&sl=1",
        "pad=pi&&zs=50",
        "pad=pi&zs=50%2",
        "pad=pi&zs=5%zz",
        "pad=pi&colour=3",
        "pad=pi&zs=50&zl=50&levels=A",
        "pad=pi&zs=50&zl=50&att=2" + std::string(400, '0'),
        "<img src=x onerror=alert(1)>",
        "%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E",
    };
    for (const std::string& fragment : fragments) {
        LinkedDesign link = designOfFragment(fragment);
        EXPECT_FALSE(link.opening) << fragment;
        EXPECT_EQ(link.error.rfind("This link's design cannot be read: ", 0), 0U) << fragment << ": " << link.error;
        // However long the fragment, the message quotes a short piece of it.
        EXPECT_LT(link.error.size(), 200U) << link.error;
    }
    EXPECT_FALSE(designOfFragment("").opening);
    EXPECT_EQ(designOfFragment("").error, "");
}

// Every value a field would refuse: the link opens nothing and names the value and the range the
// field takes at that point of the design, as its limits line shows it.
TEST(DesignLink, aValueItsFieldWouldRefuseNamesTheValueAndTheRange) {
    struct Case {
        std::string fragment;
        std::string message;
    };
    const std::string start = "This link's design cannot be read: the value ";
    const std::vector<Case> cases{
        {"pad=pi&zs=0&zl=50&att=20", "\"0\" of zs is none that Source ohms takes (1.000 Ω to 10.00 kΩ)."},
        {"pad=pi&zs=50&zl=99999&att=20", "\"99999\" of zl is none that Load ohms takes (1.000 Ω to 10.00 kΩ)."},
        {"pad=pi&zs=50&zl=50&att=2k", "\"2k\" of att is none that Attenuation takes (0.001 dB to 126.0 dB)."},
        {"pad=pi&zs=50&zl=50&att=20&sl=1E9W", "\"1E9\" of sl is none that Source level takes (1.000 mW to 10.00 kW)."},
        {"pad=pi&zs=1,2,3", "\"1,2,3\" of zs is none that Source ohms takes (1.000 Ω to 10.00 kΩ)."},
        {"pad=pi&zs=a5", "\"a5\" of zs is none that Source ohms takes (1.000 Ω to 10.00 kΩ)."},
        {"pad=pi&zs=5f", "\"5f\" of zs is none that Source ohms takes (1.000 Ω to 10.00 kΩ)."},
        {"pad=pi&zs=5x", "\"5x\" of zs is none that Source ohms takes (1.000 Ω to 10.00 kΩ)."},
        {"pad=pi&zs=-50", "\"-50\" of zs is none that Source ohms takes (1.000 Ω to 10.00 kΩ)."},
        {"pad=pi&zs=5.0.1", "\"5.0.1\" of zs is none that Source ohms takes (1.000 Ω to 10.00 kΩ)."},
        {"pad=pi&zs=1234567890", "\"1234567890\" of zs is none that Source ohms takes (1.000 Ω to 10.00 kΩ)."},
        {"pad=pi&zs=&zl=50", "\"\" of zs is none that Source ohms takes (1.000 Ω to 10.00 kΩ)."},
        {"pad=pi&zs=5 0", "\"5 0\" of zs is none that Source ohms takes (1.000 Ω to 10.00 kΩ)."},
        {"pad=pi&zs=5e1", "\"5e1\" of zs is none that Source ohms takes (1.000 Ω to 10.00 kΩ)."},
        // The limits that follow from the impedances, as the screen derives them.
        {"pad=bal&zs=2.2&zl=150&att=24", "\"24\" of att is none that Attenuation takes (24.34 dB to 126.0 dB)."},
        {"pad=pi&zs=50&zl=50&att=127", "\"127\" of att is none that Attenuation takes (0.001 dB to 126.0 dB)."},
        {"pad=pi&zs=50&zl=50&r1=1m&r2=50&r3=50", "\"1m\" of r1 is none that Value of R1 takes (5.000 mΩ to 50.00 MΩ)."},
        {"pad=tee&zs=50&zl=50&r1=50&r2=50&r3=1G",
         "\"1G\" of r3 is none that Value of R3 takes (50.00 µΩ to 500.0 kΩ)."},
        {"pad=pi&zs=50&zl=50&att=20&sl=800V", "\"800\" of sl is none that Source level takes (223.6 mV to 707.1 V)."},
        {"pad=pi&zs=50&zl=50&att=20&sl=0.5mW",
         "\"0.5m\" of sl is none that Source level takes (1.000 mW to 10.00 kW)."},
        {"pad=pi&zs=50&zl=50&att=20%00", "\"20%00\" of att is none that Attenuation takes (0.001 dB to 126.0 dB)."},
    };
    for (const Case& c : cases) {
        LinkedDesign link = designOfFragment(c.fragment);
        EXPECT_FALSE(link.opening) << c.fragment;
        EXPECT_EQ(link.error, start + c.message) << c.fragment;
    }
}

// The link's limits are the field's: a value at the edge of a range is taken from a link exactly
// when the field takes it typed.
TEST(DesignLink, aLinkTakesAValueAtTheEdgeOfItsRangeExactlyWhenItsFieldDoes) {
    struct Case {
        std::string type;
        std::vector<std::string> values;  // as for keysOfEarlierBuilds, "#" for the value tried
        std::vector<std::string> tried;
    };
    const std::vector<Case> cases{
        {"pi", {"#", "", ""}, {"0.9997", "0.9998", "10002", "10004"}},
        {"bal", {"2.2", "150", "#", ""}, {"24.33", "24.332", "24.333", "126.03", "126.04"}},
        {"tee", {"50", "50", "50", "#", "50", ""}, {"49.98u", "49.99u", "500.14k", "500.2k"}},
        {"pi", {"50", "50", "20", "#W"}, {"0.9997m", "0.9998m", "10.002k", "10.004k"}},
    };
    for (const Case& c : cases) {
        for (const std::string& value : c.tried) {
            std::vector<std::string> values = c.values;
            for (std::string& given : values)
                if (given[0] == '#') given.replace(0, 1, value);
            // A field refuses with "Error" and the error beep.
            const bool refusedTyped = shownAfter(keysOfEarlierBuilds(c.type, values)).toneChanges > 0;
            const std::string fragment = fragmentOfValues(c.type, values);
            LinkedDesign link = designOfFragment(fragment);
            EXPECT_EQ(!link.opening.has_value(), refusedTyped) << fragment << ": " << link.error;
        }
    }
}

TEST(DesignLink, aNulInALinkIsShownInItsMessageAndCutsNothing) {
    LinkedDesign link = designOfFragment("pad=pi&zs=%00");
    EXPECT_FALSE(link.opening);
    EXPECT_EQ(link.error.find('\0'), std::string::npos);
    EXPECT_EQ(link.error,
              "This link's design cannot be read: the value \"%00\" of zs is none that Source ohms "
              "takes (1.000 Ω to 10.00 kΩ).");
    // Other bytes that show as no character, and a µ kept as it is.
    EXPECT_NE(designOfFragment("pad=%01%1B%7F%C2%85%FF").error.find("\"%01%1B%7F%C2%85%FF\""), std::string::npos)
        << designOfFragment("pad=%01%1B%7F%C2%85%FF").error;
    EXPECT_NE(designOfFragment("pad=pi&zs=5%C2%B5x").error.find("\"5µx\""), std::string::npos);
}

}  // namespace
