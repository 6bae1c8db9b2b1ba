// Whole-program fuzz target: the input bytes are a key session (tests/keyBytes.h) that runs the
// program from start-up to its end on the headless host with the virtual clock, in a temporary
// current directory (tests/checkedSession.h). A crash or sanitizer report, a run-time error, a
// hang, a non-number or negative value on screen, or a save file of the wrong form aborts with
// a message that names it and the keys.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/checkedSession.h"
#include "tests/keyBytes.h"

namespace {

constexpr size_t maxSteps = 400;

unsigned long long keysDelivered = 0, sessionsRun = 0;
std::string directory, startDirectory;

void report() {
    std::fprintf(stderr, "==mirdanox fuzz== %llu keys in %llu sessions\n", keysDelivered, sessionsRun);
    std::error_code ignored;
    if (!directory.empty()) std::filesystem::remove_all(directory, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "mirdanox-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mirdanox fuzz: temporary directory");
        std::exit(1);
    }
    directory = pattern;
    startDirectory = std::filesystem::current_path().string();
    std::atexit(report);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each session runs in the temporary directory; libFuzzer's own files stay where it started.
    if (chdir(directory.c_str()) != 0) std::abort();
    SessionOutcome outcome = runCheckedSession(decodeKeyBytes(data, size, maxSteps), true);
    if (chdir(startDirectory.c_str()) != 0) std::abort();
    ++sessionsRun;
    keysDelivered += outcome.keys;
    if (!outcome.fault.empty()) {
        std::fprintf(stderr, "\n==mirdanox fuzz== FAILURE: %s\n==mirdanox fuzz== keys: %s\n", outcome.fault.c_str(),
                     keyBytesAsTokens(data, size, maxSteps).c_str());
        report();
        std::abort();
    }
    return 0;
}
