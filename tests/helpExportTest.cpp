// The export of the help text to MIRDANOX.DOC: the file's structure, and the outcomes when the
// file cannot be created or written, none of which may end the program.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "entry/entryState.h"
#include "help/helpText.h"
#include "help/helpViewer.h"
#include "platform/runtime.h"
#include "tests/headlessRun.h"

namespace fs = std::filesystem;

namespace {

// Runs a test inside a fresh empty directory, the program's current directory.
class HelpExport : public ::testing::Test {
protected:
    void SetUp() override {
        before = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "mirdanox-help-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        fs::current_path(directory);
    }
    void TearDown() override {
        fs::current_path(before);
        fs::remove_all(directory);
        platform::releaseHeap(helpState.helpText);
        helpState = HelpState();
        entry = EntryState();
    }
    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path before, directory;
};

constexpr const char* docName = "MIRDANOX.DOC";

// Exports under a file-size limit far below the file's size; exit code 0 when the export
// reported a file error and left no file.
[[noreturn]] void exportUnderSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 4096;
    setrlimit(RLIMIT_FSIZE, &limit);
    exportHelpText();
    _exit(entry.statusCode == 3 && !fs::exists(docName) ? 0 : 1);
}

}  // namespace

TEST_F(HelpExport, SOrWWritesAllLinesOfSeventySevenCharactersAndStaysInTheViewer) {
    for (std::string key : {"S", "w"}) {
        std::ofstream(docName) << std::string(40000, 'x');  // an older, longer file is replaced
        HeadlessRun run = runProgram("6 PgDn " + key);
        std::string text = contents(docName);
        ASSERT_EQ(text.size(), 21646u) << key;
        for (int line = 0; line < helpLineCount; ++line) {
            ASSERT_EQ(text.substr(static_cast<size_t>(line) * 79, 79), helpLine(line) + "\r\n") << "line " << line;
        }
        EXPECT_EQ(text.substr(10 * 79, 79), "Pads menu Function keys" + std::string(54, ' ') + "\r\n");
        EXPECT_EQ(entry.outputFileName, docName);
        EXPECT_EQ(helpState.helpTopLine, 27) << "the viewer stays on its page";
        EXPECT_EQ(run.text(5, 29, 3), "Use") << key;
    }
}

TEST_F(HelpExport, AFileThatCannotBeCreatedIsAFileError) {
    assembleHelpText();
    fs::create_directory(docName);
    exportHelpText();
    EXPECT_EQ(entry.statusCode, 3);
    EXPECT_EQ(entry.outputFileName, docName);
    EXPECT_TRUE(fs::is_directory(docName));
}

TEST_F(HelpExport, AFullDiscWhileWritingIsReportedAndTheProgramGoesOn) {
    assembleHelpText();
    fs::create_symlink("/dev/full", docName);
    exportHelpText();
    EXPECT_EQ(entry.statusCode, 2);
    EXPECT_TRUE(fs::is_symlink(docName)) << "only what the export wrote may be removed";

    HeadlessRun run = runProgram("6 S PgDn Esc");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.text(23, 9, 33), "DESIGN A PI PAD               (1)");
    EXPECT_EQ(helpState.helpTopLine, 27);
}

// A write that fails part way (here on a file-size limit) leaves no partial file behind.
TEST_F(HelpExport, AFailedWriteRemovesThePartialFile) {
    assembleHelpText();
    EXPECT_EXIT(exportUnderSizeLimit(), ::testing::ExitedWithCode(0), "");
}
