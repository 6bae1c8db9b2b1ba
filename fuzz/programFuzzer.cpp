// Whole-program fuzz target: the input bytes are a key session (tests/keyBytes.h) that runs the
// program from start-up to its end on the headless host with the virtual clock, in a temporary
// current directory. Any crash, sanitizer report, run-time error, hang, non-number or negative
// value on screen, or save file of the wrong form aborts with a message that names it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontends/headless/headlessHost.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "shell/program.h"
#include "shell/shellState.h"
#include "tests/keyBytes.h"
#include "tests/sessionChecks.h"

namespace {

constexpr size_t maxSteps = 400;
// Ticks the program may spend on its own (pauses, beeps) between two waits for a key, and
// waits it may ask for once the keys have run out, before it counts as hung.
constexpr int maxIdleTicks = 2000;
constexpr int maxWaitsAfterInput = 100;
// The screen is read back before every Esc and Alt+X (the moments a screen is left) and before
// every so many keys; reading it is the dearest part of a run.
constexpr int screenCheckInterval = 32;
constexpr double startSeconds = 12 * 3600.0;

const uint8_t* currentInput = nullptr;
size_t currentSize = 0;
unsigned long long keysDelivered = 0, sessionsRun = 0;
std::string directory, startDirectory;

[[noreturn]] void fail(const std::string& what) {
    if (chdir(startDirectory.c_str()) != 0) std::perror("mirdanox fuzz: back to the start directory");
    std::fprintf(stderr, "\n==mirdanox fuzz== FAILURE: %s\n==mirdanox fuzz== keys: %s\n", what.c_str(),
                 keyBytesAsTokens(currentInput, currentSize, maxSteps).c_str());
    std::abort();
}

void checkScreen(const char* moment) {
    if (shell.fieldEdited) return;  // typed text is not yet a value
    std::string fault = screenFault(platform::video);
    if (!fault.empty()) fail(std::string(moment) + ": " + fault);
}

class FuzzHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;

protected:
    void beforeWait(bool acceptKeys, const ScriptStep* nextStep) override {
        if (!acceptKeys) {
            if (++idleTicks > maxIdleTicks) fail("hang: the program ran the clock without asking for a key");
            return;
        }
        idleTicks = 0;
        if (nextStep == nullptr) {
            if (++waitsAfterInput > maxWaitsAfterInput) fail("hang: the program keeps waiting after the last key");
            return;
        }
        if (nextStep == lastStep || nextStep->kind != ScriptStep::Kind::key) {
            lastStep = nextStep;
            return;
        }
        lastStep = nextStep;
        ++keysDelivered;
        bool leaving = nextStep->key.character == 27 || (nextStep->key.character == 0 && nextStep->key.scan == 0x2D);
        if (leaving || ++keysSinceCheck >= screenCheckInterval) {
            keysSinceCheck = 0;
            checkScreen("before a key");
        }
    }

public:
    // The screen as the keys left it is checked here; the base host's dumps are not needed.
    void inputExhausted() override { checkScreen("when the keys ran out"); }
    void programEnded(int status) override { exitStatus = status; }

private:
    int idleTicks = 0, waitsAfterInput = 0, keysSinceCheck = 0;
    const ScriptStep* lastStep = nullptr;
};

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
    currentInput = data;
    currentSize = size;
    ++sessionsRun;
    // Each session runs in the temporary directory, and libFuzzer's own files stay where it
    // was started.
    if (chdir(directory.c_str()) != 0) fail("cannot enter " + directory);
    FuzzHost host(decodeKeyBytes(data, size, maxSteps), {}, startSeconds);
    platform::simulation = platform::Simulation();
    int status = platform::runMachine(host, {}, programMain);
    if (status != 0) fail("the program ended with run-time error " + std::to_string(status));
    std::string fault = directoryFault(true);
    if (!fault.empty()) fail("file " + fault);
    if (chdir(startDirectory.c_str()) != 0) fail("cannot go back to " + startDirectory);
    return 0;
}
