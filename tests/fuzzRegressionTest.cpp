// Replays the seed sessions of the fuzzer and every input it found a fault with, each through
// the same watch as the fuzzer (tests/checkedSession.h), and keeps the seed corpus in step
// with its readable sessions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/valueParser.h"
#include "tests/checkedSession.h"
#include "tests/keyBytes.h"
#include "tests/tempDirectory.h"

namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, with no error of its own; the callers
// notice it through what they then expect of the content.
std::string readWhole(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

std::vector<fs::path> keyFiles(const std::string& folder) {
    std::vector<fs::path> files;
    fs::path directory = fs::path(MIRDANOX_SOURCE_DIR) / folder;
    // A folder that doesn't exist gives an empty list instead of an exception. The sessions are
    // asserted to be there by their caller, while the regressions may be none at all.
    if (fs::is_directory(directory))
        for (const auto& entry : fs::directory_iterator(directory))
            if (entry.path().extension() == ".keys") files.push_back(entry.path());
    // directory_iterator promises no order, so sorting makes the replays run, and fail, in the
    // same order everywhere.
    std::sort(files.begin(), files.end());
    return files;
}

// The "# leaves: NAME" lines of a session: files it must have written.
std::vector<std::string> filesLeft(const std::string& script) {
    std::vector<std::string> names;
    std::istringstream lines(script);
    std::string line;
    // The marker counts only at the very start of a line. Everything after it is the name, so a
    // trailing space would become part of the file name looked for.
    const std::string marker = "# leaves: ";
    while (std::getline(lines, line))
        if (line.rfind(marker, 0) == 0) names.push_back(line.substr(marker.size()));
    return names;
}

}  // namespace

TEST(FuzzRegression, SeedSessionsAndFoundFaultsRunSoundly) {
    std::vector<fs::path> files = keyFiles("fuzz/sessions");
    ASSERT_FALSE(files.empty());
    for (const fs::path& regression : keyFiles("fuzz/regressions")) files.push_back(regression);
    for (const fs::path& file : files) {
        std::string script = readWhole(file), error;
        auto steps = parseKeyScript(withoutComments(script), error);
        ASSERT_TRUE(steps.has_value()) << file << ": " << error;
        // A new directory for each script, made before its session runs, so that a file left by
        // one session can't satisfy the "# leaves:" check of another.
        TempDirectory directory;
        SessionOutcome outcome = runCheckedSession(*steps, false);
        EXPECT_EQ(outcome.fault, "") << file;
        EXPECT_EQ(outcome.status, 0) << file;
        // A script that holds nothing but comments would end without a fault too; this makes sure
        // that keys were really taken.
        EXPECT_GT(outcome.keys, 0u) << file;
        for (const std::string& name : filesLeft(script))
            EXPECT_NE(directory.read(name), "<missing>") << file << " did not write " << name;
    }
}

TEST(FuzzRegression, SeedCorpusIsTheByteFormOfTheSessions) {
    std::vector<fs::path> sessions = keyFiles("fuzz/sessions");
    size_t corpusFiles = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(MIRDANOX_SOURCE_DIR) / "fuzz/corpus/program"))
        corpusFiles += entry.is_regular_file();
    // Equal counts, together with the lookup of a seed for each session below, also catch a seed
    // whose session has been renamed or removed.
    EXPECT_EQ(corpusFiles, sessions.size()) << "run fuzz/makeCorpus";
    for (const fs::path& session : sessions) {
        std::string error;
        auto bytes = encodeKeyTokens(readWhole(session), error);
        ASSERT_TRUE(bytes.has_value()) << session << ": " << error;
        // The seed bears the session's name without its extension: a session "a.keys" is compared
        // with the seed "a".
        fs::path seed = fs::path(MIRDANOX_SOURCE_DIR) / "fuzz/corpus/program" / session.stem();
        EXPECT_EQ(readWhole(seed), *bytes) << seed << " is stale: run fuzz/makeCorpus";
    }
}

TEST(FuzzRegression, EveryByteIsAKeyScriptTokenAndEncodesBack) {
    std::string all;
    // Byte 0 is among them, so the data is passed on with its size and never as a C string.
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    const auto* data = reinterpret_cast<const uint8_t*>(all.data());
    std::string tokens = keyBytesAsTokens(data, all.size(), all.size()), error;
    auto parsed = parseKeyScript(tokens, error);
    ASSERT_TRUE(parsed.has_value()) << error;
    EXPECT_EQ(parsed->size(), 256u);
    auto encoded = encodeKeyTokens(tokens, error);
    ASSERT_TRUE(encoded.has_value()) << error;
    // Each token has several bytes; encoding takes the first, which decodes to the same token.
    EXPECT_EQ(keyBytesAsTokens(reinterpret_cast<const uint8_t*>(encoded->data()), encoded->size(), 256), tokens);
    // The last argument caps the keys decoded: 256 bytes under a cap of 400 give 256 keys, under a
    // cap of 10 only 10.
    EXPECT_EQ(decodeKeyBytes(data, all.size(), 400).size(), 256u);
    EXPECT_EQ(decodeKeyBytes(data, all.size(), 10).size(), 10u);
    // One token that can't be encoded fails the whole text, even after a good one.
    EXPECT_FALSE(encodeKeyTokens("Enter snap:x", error).has_value());
}

TEST(FuzzRegression, TheWatchReportsRunTimeErrors) {
    TempDirectory directory;
    std::string error;
    platform::Simulation overflow;
    overflow.faultAtFirstKeyRead = platform::FloatingFault::overflow;
    SessionOutcome ended = runCheckedSession(*parseKeyScript("Down Esc", error), true, overflow);
    EXPECT_EQ(ended.status, 205);
    EXPECT_NE(ended.fault.find("run-time error 205"), std::string::npos) << ended.fault;
    // The same keys without the simulated overflow: this shows that the fault above came from the
    // simulation and not from the script, whose two tokens count as two keys.
    SessionOutcome sound = runCheckedSession(*parseKeyScript("Down Esc", error), true);
    EXPECT_EQ(sound.fault, "");
    EXPECT_EQ(sound.status, 0);
    EXPECT_EQ(sound.keys, 2u);
}

TEST(FuzzRegression, NoEntryOfZeroOrBelowPassesALowerLimitShownAsZero) {
    EXPECT_FALSE(engine::withinFieldLimits(0, 0, 1e-9));
    // The sign decides, not the distance from zero: -1e-20 is nearer to zero than 1e-18, yet it is
    // refused and 1e-18 passes.
    EXPECT_FALSE(engine::withinFieldLimits(-1e-20L, 0, 1e-9));
    EXPECT_TRUE(engine::withinFieldLimits(1e-18L, 0, 1e-9));
}
