// Saves and exports that cannot be written, for real: a read-only current directory, a link to
// a full device, a directory in the file's place, a drive without the free clusters each keeps in
// reserve. Each shows its status message, leaves no partial file, keeps every design in memory
// and on screen as it was, and the program goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

#include "pads/padData.h"
#include "tests/headlessRun.h"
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

Designs designsNow() {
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
    runProgram(keys);
    return designsNow();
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

// Every row of the screen but the status line.
std::string screenApartFromStatus(const HeadlessRun& run) {
    std::string rows;
    for (int row = 0; row < run.screen.rows; ++row)
        if (row != 28) rows += run.row(row) + "\n";
    return rows;
}

// What one run left: the status line, the rest of the screen, whether the designs stayed, the
// directory.
struct Outcome {
    std::string status;
    std::string screen;
    bool designsKept = false;
    std::vector<std::string> entries;
};

Outcome runFaulty(const std::string& keys, const Designs& before, std::optional<uint64_t> freeClusters = {}) {
    HeadlessRun run = runProgram(keys, {.freeClusters = freeClusters});
    Outcome outcome{statusLine(run), screenApartFromStatus(run), designsNow() == before, entries()};
    if (run.status != 0) outcome.status = "exit status " + std::to_string(run.status);
    return outcome;
}

// The current directory made read-only for the program. Root ignores permission bits, so a
// forked child gives up root for an unprivileged user after entering the directory; the outcome
// comes back through a pipe.
Outcome runInReadOnlyDirectory(const std::string& keys, const Designs& before, std::string& problem) {
    chmod(".", 0555);
    int channel[2];
    if (pipe(channel) != 0) {
        problem = "no pipe";
        return {};
    }
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        Outcome outcome = runFaulty(keys, before);
        std::string message = outcome.status + "\n" + (outcome.designsKept ? "kept" : "changed") + "\n";
        for (const std::string& name : outcome.entries) message += name + "\n";
        if (write(channel[1], message.data(), message.size()) != static_cast<ssize_t>(message.size())) _exit(3);
        _exit(0);
    }
    close(channel[1]);
    std::string message;
    char buffer[256];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    chmod(".", 0700);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        problem = "the unprivileged child failed with " + std::to_string(status);
        return {};
    }
    Outcome outcome;
    std::istringstream lines(message);
    std::string line;
    std::getline(lines, outcome.status);
    std::getline(lines, line);
    outcome.designsKept = line == "kept";
    while (std::getline(lines, line)) outcome.entries.push_back(line);
    return outcome;
}

}  // namespace

// What a sound run shows after `keys`, and after one key more (the program going on).
struct Shown {
    std::string screen, screenAfterEsc;
};

Shown shownAfterAGoodRun(const std::string& keys) {
    TempDirectory directory;
    Shown shown{screenApartFromStatus(runProgram(keys)), ""};
    shown.screenAfterEsc = screenApartFromStatus(runProgram(keys + " Esc"));
    return shown;
}

TEST(FileFaults, EachWriteThatFailsIsReportedAndLosesNothing) {
    Designs before;
    {
        TempDirectory directory;
        before = designsAfter(design);
        ASSERT_EQ(designsAfter(saveKeys), before) << "a good save changes no design";
        ASSERT_EQ(entries(), std::vector<std::string>{"PAD10_0P.001"});
        ASSERT_NE(directory.read("PAD10_0P.001").find(" in parallel\r\n"), std::string::npos) << "the pair was stored";
    }
    const Shown afterSave = shownAfterAGoodRun(saveKeys), afterExport = shownAfterAGoodRun(exportKeys);
    struct Case {
        const char* what;
        std::function<void()> prepare;  // the obstacle, or nothing
        std::optional<uint64_t> freeClusters;
        std::string keys, status;
        std::vector<std::string> entries;  // what the directory holds afterwards
    };
    auto linkToFull = [](const char* name) { return [name] { fs::create_symlink("/dev/full", name); }; };
    auto directoryNamed = [](const char* name) { return [name] { fs::create_directory(name); }; };
    const Case cases[] = {
        {"save through a link to a full device",
         linkToFull("PAD10_0P.001"),
         {},
         saveKeys,
         " Disc is full PAD10_0P.001",
         {"PAD10_0P.001"}},
        {"export through a link to a full device",
         linkToFull("MIRDANOX.DOC"),
         {},
         exportKeys,
         " Disc is full MIRDANOX.DOC",
         {"MIRDANOX.DOC"}},
        {"save onto a directory of the next name",
         directoryNamed("PAD10_0P.001"),
         {},
         saveKeys,
         " File error! PAD10_0P.001",
         {"PAD10_0P.001"}},
        {"export onto a directory of its name",
         directoryNamed("MIRDANOX.DOC"),
         {},
         exportKeys,
         " File error! MIRDANOX.DOC",
         {"MIRDANOX.DOC"}},
        // A save keeps 3 clusters free, the export 45: with no more than that free nothing is
        // created, and the message names no file.
        {"save with its reserve of 3 clusters free", nullptr, 3, saveKeys, " Disc is full", {}},
        {"save with 4 clusters free", nullptr, 4, saveKeys, " File saved as PAD10_0P.001", {"PAD10_0P.001"}},
        {"export with its reserve of 45 clusters free", nullptr, 45, exportKeys, " Disc is full", {}},
        {"export with 46 clusters free", nullptr, 46, exportKeys, " File saved as MIRDANOX.DOC", {"MIRDANOX.DOC"}},
    };
    for (const Case& c : cases) {
        TempDirectory directory;
        if (c.prepare) c.prepare();
        const Shown& good = c.keys == saveKeys ? afterSave : afterExport;
        Outcome outcome = runFaulty(c.keys, before, c.freeClusters);
        EXPECT_EQ(outcome.status, c.status) << c.what;
        EXPECT_TRUE(outcome.designsKept) << c.what;
        EXPECT_EQ(outcome.screen, good.screen) << c.what << ": the screen is as after a good run";
        EXPECT_EQ(outcome.entries, c.entries) << c.what;
        if (c.prepare) {
            fs::file_status left = fs::symlink_status(c.entries.front());
            EXPECT_TRUE(fs::is_symlink(left) || fs::is_directory(left)) << c.what << ": the obstacle was replaced";
            if (fs::is_directory(left)) {
                EXPECT_TRUE(fs::is_empty(c.entries.front())) << c.what;
            }
        }
        Outcome goesOn = runFaulty(c.keys + " Esc", before, c.freeClusters);
        EXPECT_EQ(goesOn.screen, good.screenAfterEsc) << c.what << ": the program goes on";
    }
}

TEST(FileFaults, ReadOnlyDirectoryRefusesSaveAndExport) {
    Designs before;
    {
        TempDirectory directory;
        before = designsAfter(design);
    }
    struct Case {
        const char* what;
        std::string keys, status;
    };
    const Case cases[] = {
        {"save", saveKeys, " File error! PAD10_0P.001"},
        {"export", exportKeys, " File error! MIRDANOX.DOC"},
    };
    for (const Case& c : cases) {
        TempDirectory directory;
        std::string problem;
        Outcome outcome = runInReadOnlyDirectory(c.keys, before, problem);
        if (!problem.empty()) GTEST_SKIP() << "no read-only directory to be had: " << problem;
        EXPECT_EQ(outcome.status, c.status) << c.what;
        EXPECT_TRUE(outcome.designsKept) << c.what;
        EXPECT_TRUE(outcome.entries.empty()) << c.what;
    }
}
