// The mirdanox command: exit statuses, usage errors and the headless screen dump.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "frontends/common/options.h"

namespace {

struct Result {
    int status;
    std::string output;
};

Result runCommand(const std::string& arguments) {
    std::string command = std::string(MIRDANOX_BINARY) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    Result result{-1, ""};
    if (pipe == nullptr) return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace

TEST(CommandLine, ExitStatusesOfEveryWayOut) {
    struct Case {
        const char* arguments;
        int status;
    };
    const Case cases[] = {
        {"--frontend=headless --keys=Alt+X", 0},
        {"--frontend=headless --keys=''", 0},
        {"--frontend=headless --keys='' --simulate=dos3", 2},
        {"--frontend=headless --keys='' --simulate=mono", 3},
        {"--frontend=headless --keys='' --simulate=overflow", 205},
        {"--frontend=headless --keys='' --simulate=invalid", 207},
        {"--frontend=headless --keys='' --simulate=divide", 200},
        {"--frontend=headless --keys='' --simulate=heap", 203},
        {"--help", 0},
        {"--version", 0},
        {"--frontend=headless --keys='Enter Frobnicate'", 64},
        {"--frontend=headless --keys='wait:x'", 64},
        {"--frontend=headless --keys='hold:Shift'", 64},
        {"--frontend=headless --clock=25:00:00 --keys=''", 64},
        {"--frontend=headless --clock=9:5 --keys=''", 64},
        {"--frontend=nowhere", 64},
        {"--colour=3", 64},
        {"--simulate=nothing --keys=''", 64},
        {"--frontend=terminal --keys=''", 64},
        {"--frontend=headless --keys='' --screen=/nonexistent-directory/screen.txt", 74},
        {"--frontend=headless --keys='' --simulate=dos3 --screenshot=/nonexistent-directory/x.png", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(runCommand(c.arguments).status, c.status) << c.arguments;
}

TEST(CommandLine, OnlyTwoDigitFieldsMakeAClock) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    const Case cases[] = {
        {"00:00:00", 0.0},      {"23:59:59", 86399.0},  {"09:05:07", 32707.0},
        {"24:00:00", {}},       {"12:60:00", {}},       {"12:00:60", {}},
        {"+1:+2:+3", {}},       {" 1: 2: 3", {}},       {"-0:00:00", {}},
        {"9:05:07", {}},        {"09:05:07 ", {}},      {"09-05-07", {}},
        {"0x:00:00", {}},       {"", {}},               {"09:05:0", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseClock(c.text), c.seconds) << '"' << c.text << '"';
    EXPECT_EQ(runCommand("--frontend=headless --clock=' 1: 2: 3' --keys=''").status, 64);
}

TEST(CommandLine, ScreenDumpIsThirtyLinesOfEightyCharacters) {
    Result result = runCommand("--frontend=headless --clock=09:05:07 --keys='' --screen=-");
    ASSERT_EQ(result.status, 0);
    std::istringstream lines(result.output);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        size_t characters = 0;
        for (unsigned char c : line) characters += (c & 0xC0) != 0x80;
        EXPECT_EQ(characters, 80u) << count;
        if (count == 2) {
            EXPECT_EQ(line.substr(77, 3), "♫");
        }
        if (count == 30) {
            EXPECT_EQ(line.substr(70, 9), "  9:05:07");
        }
    }
    EXPECT_EQ(count, 30);
}

TEST(CommandLine, SnapshotsWriteTextColoursAndPicture) {
    std::string base = ::testing::TempDir() + "mirdanox-snap";
    Result result = runCommand("--frontend=headless --keys='Down snap:" + base + " Up'");
    ASSERT_EQ(result.status, 0);
    std::ifstream text(base + ".txt"), colours(base + ".colours"), picture(base + ".png", std::ios::binary);
    std::string firstText, firstColours;
    ASSERT_TRUE(std::getline(text, firstText));
    ASSERT_TRUE(std::getline(colours, firstColours));
    EXPECT_EQ(firstColours.size(), 160u);
    char signature[8] = {};
    picture.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}
