// Command lines that are wrong or strange: unknown options, bad option values, overlong and
// non-ASCII arguments. Each has its defined result, run as the real command and in-process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "frontends/common/options.h"
#include "screen/screenState.h"
#include "tests/headlessRun.h"
#include "tests/tempDirectory.h"

namespace {

// The command's exit status, or -1 when it did not end by itself (a signal, a crash).
int runBinary(const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(MIRDANOX_BINARY)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child == 0) {
        int quiet = open("/dev/null", O_RDWR);
        dup2(quiet, STDIN_FILENO);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execv(MIRDANOX_BINARY, argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string headless = "--frontend=headless";

}  // namespace

TEST(BadCommandLine, EachHasItsExitStatusAndNoneCrashes) {
    TempDirectory directory;  // for screen files the cases may ask for
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int status;
    };
    const Case cases[] = {
        {"unknown option", {"--bogus"}, 64},
        {"bare double dash", {"--"}, 64},
        {"option without its value", {headless, "--keys"}, 64},
        {"option in other case", {"--FRONTEND=headless"}, 64},
        {"empty front-end", {"--frontend="}, 64},
        {"non-ASCII option", {"--k\xC3\xA9ys=Enter"}, 64},
        {"invalid UTF-8 option", {"--\xFF\xFE"}, 64},
        {"overlong clock", {headless, "--keys=", "--clock=" + std::string(300, '1')}, 64},
        {"overlong simulation", {headless, "--keys=", "--simulate=" + std::string(5000, 'd')}, 64},
        {"scale out of range", {headless, "--keys=", "--scale=9"}, 64},
        {"overlong unknown key", {headless, "--keys=" + std::string(100000, 'x')}, 64},
        {"overlong wait", {headless, "--keys=wait:1234567"}, 64},
        {"typing invalid UTF-8", {headless, "--keys=type:\xFF"}, 64},
        {"typing a character without a code", {headless, "--keys=type:\xE2\x82\xAC"}, 64},
        {"typing code page 437", {headless, "--keys=type:\xCE\xA9 Esc"}, 0},
        {"single dash is a colour parameter", {headless, "--keys=", "-x"}, 0},
        {"overlong digit run", {headless, "--keys=", std::string(100000, '7')}, 0},
        {"non-ASCII colour parameters",
         {headless, "--keys=", "\xFF\xFE\x80",
          "\xCE\xA9"
          "3"},
         0},
        {"two hundred parameters",
         [] {
             std::vector<std::string> many{headless, "--keys="};
             for (int n = 0; n < 200; ++n) many.push_back(std::to_string(n));
             return many;
         }(),
         0},
        {"overlong screen file name", {headless, "--keys=", "--screen=" + std::string(5000, 's')}, 74},
        {"screen file in a missing folder", {headless, "--keys=", "--screen=no/such/folder/x.txt"}, 74},
    };
    for (const Case& c : cases) EXPECT_EQ(runBinary(c.arguments), c.status) << c.what;
}

TEST(BadCommandLine, OptionsAreSetApartFromColourNumbersWhateverTheyHold) {
    Options options;
    std::string error;
    ASSERT_TRUE(parseOptions({"3", "--frontend=headless",
                              "\xFF"
                              "15",
                              "--keys=Esc", std::string(100000, '8')},
                             options, error))
        << error;
    EXPECT_EQ(options.frontend, "headless");
    EXPECT_EQ(options.keys, "Esc");
    ASSERT_EQ(options.parameters.size(), 3u);
    EXPECT_EQ(options.parameters[1],
              "\xFF"
              "15");
    Options refused;
    EXPECT_FALSE(parseOptions({"3", "--colour=4"}, refused, error));
    EXPECT_NE(error.find("--colour=4"), std::string::npos) << error;
}

TEST(BadCommandLine, ColourNumbersFollowTheirRulesWhateverTheParametersHold) {
    using Slots = std::array<uint8_t, 6>;  // slots 12..17
    struct Case {
        const char* what;
        std::vector<std::string> parameters;
        Slots slots;
    };
    const Slots defaults{11, 15, 8, 2, 14, 2};
    const Case cases[] = {
        {"four digits convert", {"1234", "9999"}, {2, 15, 8, 2, 14, 2}},
        {"nine digits convert", {"123456789"}, {5, 15, 8, 2, 14, 2}},
        {"an overlong run keeps its slot", {std::string(70, '7'), "4"}, {11, 4, 8, 2, 14, 2}},
        {"leading zeros count as digits", {"0000000000000007"}, defaults},
        {"non-ASCII bytes separate",
         {"\xFF"
          "1\xCE\xA9"
          "2\x80"
          "3"},
         {1, 2, 3, 2, 14, 2}},
        {"nothing but separators", {"\xFF\xFE", "--", "-", ",,,"}, defaults},
        // The six parameters are joined with blanks and cut at 80 characters: the digits beyond
        // are never read.
        {"cut at eighty characters", {std::string(78, 'x') + "12"}, {1, 15, 8, 2, 14, 2}},
        {"only six parameters are read", {"1", "2", "3", "4", "5", "6", "7", "8"}, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        HeadlessRun run = runProgram("", {.parameters = c.parameters});
        EXPECT_EQ(run.status, 0) << c.what;
        Slots slots{};
        std::copy(screen.colourSlots.begin() + 2, screen.colourSlots.end(), slots.begin());
        EXPECT_EQ(slots, c.slots) << c.what;
    }
}
