// The pad save file: its name from the attenuation, type and next free number, its content byte
// for byte, and the outcomes reported on the status line, in a temporary directory. Saves that
// cannot be written are in fileFaultTest.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "pads/padData.h"
#include "screen/cp437.h"
#include "tests/headlessRun.h"
#include "tests/padTestSupport.h"
#include "tests/tempDirectory.h"

namespace fs = std::filesystem;

namespace {

// Runs the test in a fresh empty directory.
class PadSave : public ::testing::Test {
protected:
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& item : fs::directory_iterator(directory.path())) names.insert(item.path().filename());
        return names;
    }
    std::string contents(const std::string& name) const { return directory.read(name); }
    void touch(const std::string& name) const { directory.write(name, "x"); }

    TempDirectory directory;
};

// A line of the saved screen: texts placed at their screen columns, columns 1 to 51 kept,
// trailing blanks dropped, in code page 437.
struct Placed {
    int column;
    const char* text;
};
std::string screenLine(std::initializer_list<Placed> texts) {
    std::string row(52, ' ');
    for (const Placed& placed : texts) {
        std::string codes = cp437(placed.text);
        row.replace(static_cast<size_t>(placed.column), codes.size(), codes);
    }
    row = row.substr(1, 51);
    return row.erase(row.find_last_not_of(' ') + 1);
}

std::string fileOf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// The file of a normal Pi pad of 10 dB between 50 ohms with 1 W, and its extra lines.
std::string piTenDecibelFile(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> lines = {
        "Norm.  Pi pad design from MIRDANOX.EXE ",
        "",
        screenLine({{20, " 71.15  Ω"}}),
        screenLine({{20, " 328.6 mW"}}),
        screenLine({{11, "        ┌─────────┐        "}}),
        screenLine({{7, "0───────┬───┤   R2    ├───┬───────0"}}),
        screenLine({{11, "  ┌─┴─┐ └─────────┘ ┌─┴─┐  "}}),
        screenLine({{2, "SOURCE"}, {13, "│   │             │   │"}, {41, "LOAD"}}),
        screenLine({{1, " 50.00  Ω"}, {13, "│ R │"}, {31, "│ R │"}, {40, " 50.00  Ω"}}),
        screenLine({{1, " 1.000  W"}, {13, "│ 1 │"}, {31, "│ 3 │"}, {40, " 100.0 mW"}}),
        screenLine({{13, "│   │"}, {31, "│   │"}, {40, " 2.236  V"}}),
        screenLine({{13, "└─┬─┘             └─┬─┘"}}),
        screenLine({{7, "0───────┴─────────────────┴───────0"}}),
        screenLine({{10, " 96.25  Ω"}, {30, " 96.25  Ω"}}),
        screenLine({{10, " 519.5 mW"}, {30, " 51.95 mW"}}),
        "",
        screenLine({{14, "Attenuation ="}, {27, " 10.00 dB"}}),
        "",
        screenLine({{15, "Rho    VSWR    Return loss  Angle"}}),
        screenLine({{2, "At Input... 0.000  1.000 :1  >200.0 dB     0°  S11"}}),
        screenLine({{2, "At Output.. 0.000  1.000 :1  >200.0 dB     0°  S22"}}),
        "",
        "",
    };
    lines.insert(lines.end(), extra.begin(), extra.end());
    return fileOf(lines);
}

const std::string piTenDecibels = "1 F5" + enterValue("10");

TEST_F(PadSave, NormalPiPadInAnEmptyDirectory) {
    HeadlessRun run = runProgram(piTenDecibels + "F4");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(files(), std::set<std::string>{"PAD10_0P.001"});
    EXPECT_EQ(contents("PAD10_0P.001"), piTenDecibelFile());
    EXPECT_EQ(run.text(25, 28, 27), " File saved as PAD10_0P.001");
}

TEST_F(PadSave, NamesFromAttenuationTypeAndNumber) {
    struct Case {
        const char* id;
        std::vector<std::string> existing;
        std::string keys;
        const char* created;
    };
    const Case cases[] = {
        {"highest number below 999, others count 0",
         {"PAD10_0P.001", "PAD6_00T.014", "PAD3_00B.999", "PADNOTES.TXT"},
         "1 F5 Up" + enterValue("70") + "Down" + enterValue("5.72") + "F4",
         "PAD5_72M.015"},
        {"100 dB", {}, "1 F5" + enterValue("100") + "F4", "PAD100_P.001"},
        {"tee", {"pad10_0t.007"}, "2 F5" + enterValue("10") + "F4", "PAD10_0T.008"},
        {"balanced", {"OTHER.005"}, "3 F5" + enterValue("10") + "F4", "PAD10_0B.001"},
        {"after 998 comes 999, and 999 again", {"PAD10_0P.998"}, piTenDecibels + "F4 F4", "PAD10_0P.999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (const auto& item : fs::directory_iterator(directory.path())) fs::remove_all(item.path());
        for (const std::string& name : c.existing) touch(name);
        HeadlessRun run = runProgram(c.keys);
        ASSERT_EQ(run.status, 0);
        std::set<std::string> expected(c.existing.begin(), c.existing.end());
        expected.insert(c.created);
        EXPECT_EQ(files(), expected);
        EXPECT_EQ(contents(c.created).substr(0, 6), run.program->ctx.pads.matchingPad ? "Match " : "Norm. ");
    }
    EXPECT_EQ(contents("PAD10_0P.999"), piTenDecibelFile());
}

TEST_F(PadSave, NothingIsWrittenWithoutADesign) {
    HeadlessRun run = runProgram("1 F5 F4");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(run.text(25, 28, 15), std::string(15, ' '));
}

// A file that cannot be put in its place is reported on the status line; nothing partial is left
// and the design stays as it was.
TEST_F(PadSave, FailuresAreReported) {
    touch("PAD10_0P.998");
    fs::create_directory("PAD10_0P.999");
    HeadlessRun cannotPlace = runProgram(piTenDecibels + "F4");
    EXPECT_EQ(cannotPlace.status, 0);
    EXPECT_EQ(cannotPlace.text(25, 28, 25), " File error! PAD10_0P.999");
    EXPECT_EQ(files(), (std::set<std::string>{"PAD10_0P.998", "PAD10_0P.999"}));
    EXPECT_EQ(padRecord(cannotPlace.program->ctx.pads, PadType::pi).attenuationDb, 10);
    EXPECT_EQ(cannotPlace.text(14, 20, 22), "Attenuation = 10.00 dB");
}

// Saved parallel pairs: the pad screen is left, pairs are stored as the second-resistor finder
// stores them, and the screen is entered again.
struct StoredPair {
    int slot;
    const char* ra;
    const char* rb;
};

// Returns the program as the visits left it.
std::unique_ptr<HeadlessProgram> runWithPairs(PadType type, const std::vector<StoredPair>& pairs,
                                              const std::string& firstVisit, const std::string& secondVisit) {
    return runPadVisitsProgram({type, firstVisit,
                                [pairs](ProgramState& ctx) {
                                    for (const StoredPair& pair : pairs) {
                                        pairOfSlot(ctx.pads, pair.slot).ra = cp437(pair.ra);
                                        pairOfSlot(ctx.pads, pair.slot).rb = cp437(pair.rb);
                                    }
                                },
                                secondVisit.empty() ? " " : secondVisit});
}

TEST_F(PadSave, ParallelPairsFollowTheScreen) {
    // R3 holds only half a pair, and the pair in slot 4 is the Tee's.
    runWithPairs(PadType::pi,
                 {{1, " 100.0  Ω", " 2.567 kΩ"}, {3, " 68.00  Ω", "         "}, {4, " 100.0  Ω", " 2.567 kΩ"}},
                 piTenDecibels, "F4");
    EXPECT_EQ(contents("PAD10_0P.001"), piTenDecibelFile({cp437("    R1 =  100.0  Ω with  2.567 kΩ in parallel")}));
    fs::remove("PAD10_0P.001");
    runWithPairs(PadType::balanced, {{8, " 220.0  Ω", " 1.000 kΩ"}}, "3 F5" + enterValue("10"), "F4");
    std::string balanced = contents("PAD10_0B.001");
    EXPECT_TRUE(
        balanced.ends_with(cp437("\r\n    R2 =  220.0  Ω with  1.000 kΩ in parallel\r\n"
                                 "    R4 =  220.0  Ω with  1.000 kΩ in parallel\r\n")))
        << balanced;
}

// A new design of a type drops that type's pairs; a Zo preset while linked drops all of them.
TEST_F(PadSave, ChangedDesignsDropTheirPairs) {
    struct Case {
        const char* id;
        std::string secondVisit;
        bool piKept, teeKept;
    };
    const Case cases[] = {
        {"nothing changed", "", true, true},
        {"a typed Zo while linked", "Up" + enterValue("75"), false, true},
        {"a new attenuation", enterValue("12"), false, true},
        {"a Zo preset while linked", "F6", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto program = runWithPairs(PadType::pi, {{1, " 100.0  Ω", " 2.567 kΩ"}, {4, " 47.00  Ω", " 1.000 kΩ"}},
                                    piTenDecibels + "F10", c.secondVisit);
        PadState& pads = program->ctx.pads;
        EXPECT_TRUE(pads.zoLinked);
        EXPECT_EQ(pairOfSlot(pads, 1).ra == blankValueText, !c.piKept);
        EXPECT_EQ(pairOfSlot(pads, 1).rb == blankValueText, !c.piKept);
        EXPECT_EQ(pairOfSlot(pads, 4).ra == blankValueText, !c.teeKept);
        EXPECT_EQ(pairOfSlot(pads, 4).rb == blankValueText, !c.teeKept);
    }
}

}  // namespace
