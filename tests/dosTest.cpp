// The DOS services of the machine: the directory search with DOS rules, text files, free space.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/dos.h"
#include "tests/tempDirectory.h"

namespace {

std::set<std::string> found(const std::string& pattern, uint8_t attributes) {
    std::set<std::string> names;
    platform::FindState state;
    for (bool more = platform::findFirst(state, pattern, attributes); more; more = platform::findNext(state))
        names.insert(state.name);
    platform::findClose(state);
    return names;
}

}  // namespace

TEST(DirectorySearch, FindsOrdinaryFilesWithShortNamesWithoutRegardToCase) {
    TempDirectory directory;
    for (const char* name :
         {"PAD10_0P.001", "pad6_00t.014", "PADNOTES.TXT", "PADLONGNAME.TXT", "PAD.TOOLONG", "NOTAPAD.001", "PAD"})
        directory.write(name, "x");
    ASSERT_EQ(mkdir("PADDIR.002", 0755), 0);
    ASSERT_EQ(symlink("/dev/full", "PADFULL.003"), 0);
    ASSERT_EQ(symlink("PAD10_0P.001", "PADLINK.004"), 0);

    EXPECT_EQ(found("PAD*.*", platform::attribute::archive),
              (std::set<std::string>{"PAD", "PAD10_0P.001", "PAD6_00T.014", "PADNOTES.TXT", "PADLINK.004"}));
    EXPECT_EQ(found("PAD*.*", platform::attribute::archive | platform::attribute::directory).count("PADDIR.002"), 1u);
    EXPECT_EQ(found("PAD?0_0P.*", platform::attribute::archive), (std::set<std::string>{"PAD10_0P.001"}));
    EXPECT_EQ(found("*.TXT", platform::attribute::archive), (std::set<std::string>{"PADNOTES.TXT"}));
    EXPECT_TRUE(found("NONE*.*", platform::attribute::archive).empty());
}

TEST(TextFiles, WriteCloseAndReplace) {
    TempDirectory directory;
    directory.write("OLD.TXT", "a longer old content");
    platform::TextFile file;
    ASSERT_TRUE(file.create("OLD.TXT"));
    EXPECT_TRUE(file.write("line\r\n"));
    EXPECT_TRUE(file.close());
    EXPECT_EQ(directory.read("OLD.TXT"), "line\r\n");
    EXPECT_FALSE(file.create("../ESCAPE.TXT"));
    EXPECT_FALSE(file.create(""));
}

TEST(TextFiles, FailedWriteIsReportedAndLeavesNoPartialFile) {
    TempDirectory directory;
    ASSERT_EQ(symlink("/dev/full", "FULL.TXT"), 0);
    platform::TextFile full;
    ASSERT_TRUE(full.create("FULL.TXT"));
    EXPECT_FALSE(full.write("line\r\n"));
    full.removeFile();
    struct stat info {};
    EXPECT_EQ(lstat("FULL.TXT", &info), 0);  // the link itself stays
    EXPECT_TRUE(S_ISLNK(info.st_mode));

    platform::TextFile partial;
    ASSERT_TRUE(partial.create("PART.TXT"));
    ASSERT_TRUE(partial.write("half"));
    partial.removeFile();
    EXPECT_EQ(directory.read("PART.TXT"), "<missing>");
}

TEST(TextFiles, CannotCreateInAReadOnlyDirectory) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    TempDirectory directory;
    ASSERT_EQ(chmod(".", 0555), 0);
    platform::TextFile file;
    EXPECT_FALSE(file.create("X.TXT"));
    chmod(".", 0755);
}

// The free space as the system's own tool reports it for the current directory: the fundamental
// block size, and the blocks free to an ordinary user (which others may change meanwhile).
TEST(DiskFree, ReportsClustersOfTheCurrentDrive) {
    TempDirectory directory;
    FILE* tool = popen("stat -f -c '%S %a' .", "r");
    ASSERT_NE(tool, nullptr);
    unsigned long long blockSize = 0, freeBlocks = 0;
    int read = std::fscanf(tool, "%llu %llu", &blockSize, &freeBlocks);
    ASSERT_EQ(pclose(tool), 0);
    ASSERT_EQ(read, 2);
    platform::DiskFree space;
    ASSERT_TRUE(platform::diskFree(space));
    EXPECT_EQ(space.bytesPerCluster, blockSize);
    unsigned long long difference =
        space.freeClusters > freeBlocks ? space.freeClusters - freeBlocks : freeBlocks - space.freeClusters;
    EXPECT_LE(difference, freeBlocks / 50 + 1024)
        << space.freeClusters << " clusters free, " << freeBlocks << " blocks";
}
