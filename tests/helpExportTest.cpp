// The export of the help text to MIRDANOX.DOC: the file's structure, the status line, and a write
// that fails part way. A file that cannot be created or a full drive are in fileFaultTest.cpp.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "entry/entryState.h"
#include "help/helpText.h"
#include "help/helpViewer.h"
#include "platform/runtime.h"
#include "shell/shellState.h"
#include "tests/headlessRun.h"
#include "tests/machineFixture.h"
#include "tests/mountedDirectory.h"
#include "tests/tempDirectory.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* docName = "MIRDANOX.DOC";

class HelpExport : public ::testing::Test {
protected:
    TempDirectory directory;
    // A program's state of the test's own, for an export outside a run.
    NullHost host;
    platform::Machine machine{host, {}};
    ProgramState ctx{machine};
};

// Exports under a file-size limit far below the file's size; exit code 0 when the export
// reported a file error and left no file, not even one aside.
[[noreturn]] void exportUnderSizeLimit(HelpContext& ctx) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 4096;
    setrlimit(RLIMIT_FSIZE, &limit);
    const FileStatus status = exportHelpText(ctx);
    _exit(status == FileStatus::fileError && fs::is_empty(".") ? 0 : 1);
}

}  // namespace

TEST_F(HelpExport, SOrWWritesAllLinesOfSeventySevenCharactersAndStaysInTheViewer) {
    for (std::string key : {"S", "w"}) {
        directory.write(docName, std::string(40000, 'x'));  // an older, longer file is replaced
        HeadlessRun run = runProgram("6 PgDn " + key);
        std::string text = directory.read(docName);
        ASSERT_EQ(text.size(), 21646u) << key;
        for (int line = 0; line < helpLineCount; ++line)
            ASSERT_EQ(text.substr(static_cast<size_t>(line) * 79, 79), helpLine(run.program->ctx.help, line) + "\r\n")
                << "line " << line;
        EXPECT_EQ(text.substr(10 * 79, 79), "Pads menu Function keys" + std::string(54, ' ') + "\r\n");
        EXPECT_EQ(run.text(25, 28, 28), " File saved as MIRDANOX.DOC ") << key;
        EXPECT_EQ(run.colours(26, 28, 1), "b2") << key;
        EXPECT_EQ(run.program->ctx.help.helpTopLine, 27) << key << ": the viewer stays on its page";
        EXPECT_EQ(run.text(5, 29, 3), "Use") << key;
    }
    HeadlessRun next = runProgram("6 S Down");
    EXPECT_EQ(next.text(25, 28, 28), std::string(28, ' ')) << "the next key removes the message";
}

TEST_F(HelpExport, AFileThatCannotBeCreatedIsAFileError) {
    fs::create_directory(docName);
    HeadlessRun run = runProgram("6 S");
    EXPECT_EQ(run.text(25, 28, 25), " File error! MIRDANOX.DOC");
    EXPECT_TRUE(fs::is_directory(docName));
}

TEST_F(HelpExport, AFullDiscIsReportedAndTheProgramGoesOn) {
    MountedDirectory drive("tmpfs", "size=64k");
    if (!drive.mounted()) GTEST_SKIP() << drive.problem();
    drive.fill("FILLER");
    HeadlessRun run = runProgram("6 S");
    EXPECT_EQ(run.text(25, 28, 26), " Disc is full" + std::string(13, ' '));
    EXPECT_FALSE(fs::exists(docName));

    HeadlessRun after = runProgram("6 S PgDn Esc");
    EXPECT_EQ(after.status, 0);
    EXPECT_EQ(after.text(23, 9, 33), "DESIGN A PI PAD               (1)");
    EXPECT_EQ(after.program->ctx.help.helpTopLine, 27);
}

// A write that fails part way (here on a file-size limit) leaves no partial file behind.
TEST_F(HelpExport, AFailedWriteRemovesThePartialFile) {
    assembleHelpText(ctx);
    EXPECT_EXIT(exportUnderSizeLimit(ctx), ::testing::ExitedWithCode(0), "");
}
