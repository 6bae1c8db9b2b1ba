// Saves and exports that cannot be written, for real: a read-only or unlistable current directory,
// a full drive, a directory in the file's place. Each shows its status message, leaves no partial
// file, and keeps every design in memory as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <optional>

#include "pads/padData.h"
#include "tests/childRun.h"
#include "tests/headlessRun.h"
#include "tests/mountedDirectory.h"
#include "tests/tempDirectory.h"

namespace {

namespace fs = std::filesystem;

// A 10 dB Pi pad with a resistor of the finder's pair stored, and the same with one more key.
const std::string design = "1 F5 type:10 Enter Esc 5 Alt+1 type:100 Enter S Esc 1";
const std::string saveKeys = design + " F4";
const std::string exportKeys = design + " F1 S";

// Everything the program keeps of the designs.
struct Designs {
    std::array<std::array<double, padFieldCount>, 3> fields{};
    std::array<std::string, padFieldCount> fieldTexts;
    std::array<std::array<std::string, 6>, 3> pairTexts;
    bool operator==(const Designs&) const = default;
};

Designs designsNow(const PadState& padState) {
    Designs designs;
    for (size_t pad = 0; pad < 3; ++pad) {
        for (int field = 0; field < padFieldCount; ++field)
            designs.fields[pad][static_cast<size_t>(field)] = padState.pads[pad].field(static_cast<PadField>(field));
        for (size_t n = 0; n < 3; ++n) {
            designs.pairTexts[pad][2 * n] = padState.parallelPairs[pad][n].ra;
            designs.pairTexts[pad][2 * n + 1] = padState.parallelPairs[pad][n].rb;
        }
    }
    designs.fieldTexts = padState.fieldTexts;
    return designs;
}

Designs designsAfter(const std::string& keys) {
    HeadlessRun run = runProgram(keys);
    return designsNow(run.program->ctx.pads);
}

std::vector<std::string> entries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::current_path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::string statusLine(const HeadlessRun& run) {
    std::string text = run.text(25, 28, 27);
    return text.erase(text.find_last_not_of(' ') + 1);
}

// What one faulty write left: the status line, whether the designs stayed, the directory.
struct Outcome {
    std::string status;
    bool designsKept = false;
    std::vector<std::string> entries;
};

Outcome runFaulty(const std::string& keys, const Designs& before, std::optional<uint64_t> freeClusters = {}) {
    RunSettings settings;
    settings.freeClusters = freeClusters;
    HeadlessRun run = runProgram(keys, settings);
    Outcome outcome{statusLine(run), designsNow(run.program->ctx.pads) == before, entries()};
    if (run.status != 0) outcome.status = "exit status " + std::to_string(run.status);
    return outcome;
}

// The current directory given `mode` for the program, run by an unprivileged child (root ignores
// permission bits); the directory is listed afterwards.
Outcome runWithDirectoryMode(mode_t mode, const std::string& keys, const Designs& before, std::string& problem) {
    chmod(".", mode);
    std::optional<std::string> message = runInChild(
        [&] {
            HeadlessRun run = runProgram(keys);
            std::string status = run.status == 0 ? statusLine(run) : "exit status " + std::to_string(run.status);
            return status + "\n" + (designsNow(run.program->ctx.pads) == before ? "kept" : "changed");
        },
        {.unprivileged = true}, problem);
    chmod(".", 0700);
    if (!message) return {};
    Outcome outcome;
    size_t end = message->find('\n');
    outcome.status = message->substr(0, end);
    outcome.designsKept = message->substr(end + 1) == "kept";
    outcome.entries = entries();
    return outcome;
}

}  // namespace

Designs designsOfTheKeys() {
    TempDirectory directory;
    return designsAfter(design);
}

TEST(FileFaults, AGoodSaveChangesNoDesign) {
    TempDirectory directory;
    Designs before = designsAfter(design);
    ASSERT_EQ(designsAfter(saveKeys), before);
    ASSERT_EQ(entries(), std::vector<std::string>{"PAD10_0P.001"});
    EXPECT_NE(directory.read("PAD10_0P.001").find(" in parallel\r\n"), std::string::npos) << "the pair was stored";
}

// A directory where the file would go is never replaced; a save only meets one at 999, since
// below that a directory takes its number.
TEST(FileFaults, ADirectoryInTheFilesPlaceIsAFileError) {
    Designs before = designsOfTheKeys();
    struct Case {
        const char* what;
        std::vector<std::string> files, directories;
        std::string keys, status;
    };
    const Case cases[] = {
        {"save at 999 onto a directory", {"PAD10_0P.998"}, {"PAD10_0P.999"}, saveKeys, " File error! PAD10_0P.999"},
        {"export onto a directory of its name", {}, {"MIRDANOX.DOC"}, exportKeys, " File error! MIRDANOX.DOC"},
    };
    for (const Case& c : cases) {
        TempDirectory directory;
        for (const std::string& name : c.files) directory.write(name, "old");
        for (const std::string& name : c.directories) fs::create_directory(name);
        Outcome outcome = runFaulty(c.keys, before);
        EXPECT_EQ(outcome.status, c.status) << c.what;
        EXPECT_TRUE(outcome.designsKept) << c.what;
        std::vector<std::string> expected = c.files;
        expected.insert(expected.end(), c.directories.begin(), c.directories.end());
        EXPECT_EQ(outcome.entries, expected) << c.what << ": nothing else, nothing left aside";
        for (const std::string& name : c.files) EXPECT_EQ(directory.read(name), "old") << c.what;
        for (const std::string& name : c.directories) EXPECT_TRUE(fs::is_empty(name)) << c.what;
    }
}

TEST(FileFaults, AFullDriveRefusesSaveAndExport) {
    Designs before = designsOfTheKeys();
    for (const std::string& keys : {saveKeys, exportKeys}) {
        MountedDirectory drive("tmpfs", "size=64k");
        if (!drive.mounted()) GTEST_SKIP() << drive.problem();
        drive.fill("FILLER");
        Outcome outcome = runFaulty(keys, before);
        EXPECT_EQ(outcome.status, " Disc is full") << keys;
        EXPECT_TRUE(outcome.designsKept) << keys;
        EXPECT_EQ(outcome.entries, std::vector<std::string>{"FILLER"}) << keys;
    }
}

// An unlistable directory gives no numbers to go by: the save is refused rather than take 001
// and replace the file there. The export needs no listing.
TEST(FileFaults, ReadOnlyAndUnlistableDirectories) {
    Designs before = designsOfTheKeys();
    struct Case {
        const char* what;
        mode_t mode;
        std::string keys, status;
        std::vector<std::string> entries;  // PAD10_0P.001 is there before
    };
    const Case cases[] = {
        {"save, read-only", 0555, saveKeys, " File error! PAD10_0P.002", {"PAD10_0P.001"}},
        {"export, read-only", 0555, exportKeys, " File error! MIRDANOX.DOC", {"PAD10_0P.001"}},
        {"save, unlistable", 0333, saveKeys, " File error! PAD10_0P.???", {"PAD10_0P.001"}},
        {"export, unlistable", 0333, exportKeys, " File saved as MIRDANOX.DOC", {"MIRDANOX.DOC", "PAD10_0P.001"}},
    };
    for (const Case& c : cases) {
        TempDirectory directory;
        directory.write("PAD10_0P.001", "old");
        std::string problem;
        Outcome outcome = runWithDirectoryMode(c.mode, c.keys, before, problem);
        if (!problem.empty()) GTEST_SKIP() << "no unprivileged child to be had: " << problem;
        EXPECT_EQ(outcome.status, c.status) << c.what;
        EXPECT_TRUE(outcome.designsKept) << c.what;
        EXPECT_EQ(outcome.entries, c.entries) << c.what;
        EXPECT_EQ(directory.read("PAD10_0P.001"), "old") << c.what;
    }
}

// A save keeps 3 clusters free, the export 45: with no more than that free nothing is created,
// and the message names no file.
TEST(FileFaults, EachWriteKeepsItsReserveOfFreeClusters) {
    Designs before = designsOfTheKeys();
    const struct {
        const char* what;
        uint64_t freeClusters;
        std::string keys;
        const char* status;
        std::vector<std::string> entries;
    } cases[] = {
        {"save with its reserve of 3 clusters free", 3, saveKeys, " Disc is full", {}},
        {"save with 4 clusters free", 4, saveKeys, " File saved as PAD10_0P.001", {"PAD10_0P.001"}},
        {"export with its reserve of 45 clusters free", 45, exportKeys, " Disc is full", {}},
        {"export with 46 clusters free", 46, exportKeys, " File saved as MIRDANOX.DOC", {"MIRDANOX.DOC"}},
    };
    for (const auto& c : cases) {
        TempDirectory directory;
        Outcome outcome = runFaulty(c.keys, before, c.freeClusters);
        EXPECT_EQ(outcome.status, c.status) << c.what;
        EXPECT_TRUE(outcome.designsKept) << c.what;
        EXPECT_EQ(outcome.entries, c.entries) << c.what;
    }
}
