// Whole sessions under watch: the bounds, the moments of the screen checks, the file checks.
#include "tests/checkedSession.h"

#include "platform/video.h"
#include "shell/program.h"
#include "tests/sessionChecks.h"

namespace {

// Ticks the program may spend on its own (pauses, beeps) between two waits for a key, and
// waits it may ask for once the keys have run out, before it counts as hung.
constexpr int maxIdleTicks = 2000;
constexpr int maxWaitsAfterInput = 100;
// The screen is read back before every Esc and Alt+X (the moments a screen is left) and before
// every so many keys; reading it is the dearest part of a run.
constexpr int screenCheckInterval = 32;
constexpr double startSeconds = 12 * 3600.0;

// Ends the session from inside the program; runCheckedSession catches it.
struct SessionFault {
    std::string what;
};

void checkScreen(const platform::Video* video, const char* moment) {
    if (video == nullptr) return;
    std::string fault = screenFault(*video);
    if (!fault.empty()) throw SessionFault{std::string(moment) + ": " + fault};
}

class CheckedHost : public HeadlessHost {
public:
    explicit CheckedHost(std::vector<ScriptStep> steps) : HeadlessHost(std::move(steps), {}, startSeconds) {}

    // The screen as the keys left it is checked here; the base host's dumps are not needed.
    void inputExhausted() override { checkScreen(video(), "when the keys ran out"); }
    void programEnded(int status) override { exitStatus = status; }

    unsigned long keys = 0;

protected:
    void beforeWait(bool acceptKeys, const ScriptStep* nextStep) override {
        if (!acceptKeys) {
            if (++idleTicks > maxIdleTicks)
                throw SessionFault{"hang: the program ran the clock without asking for a key"};
            return;
        }
        idleTicks = 0;
        if (nextStep == nullptr) {
            if (++waitsAfterInput > maxWaitsAfterInput)
                throw SessionFault{"hang: the program keeps waiting after the last key"};
            return;
        }
        bool fresh = nextStep != lastStep;
        lastStep = nextStep;
        if (!fresh || nextStep->kind != ScriptStep::Kind::key) return;
        ++keys;
        const platform::Keystroke& key = nextStep->key;
        bool leaving = key.character == 27 || (key.character == 0 && key.scan == 0x2D);
        if (leaving || ++keysSinceCheck >= screenCheckInterval) {
            keysSinceCheck = 0;
            checkScreen(video(), "before a key");
        }
    }

private:
    int idleTicks = 0, waitsAfterInput = 0, keysSinceCheck = 0;
    const ScriptStep* lastStep = nullptr;
};

}  // namespace

SessionOutcome runCheckedSession(std::vector<ScriptStep> steps, bool removeFiles,
                                 const platform::Simulation& simulation) {
    CheckedHost host(std::move(steps));
    SessionOutcome outcome;
    try {
        outcome.status = runProgram(host, {}, simulation);
        if (outcome.status != 0)
            outcome.fault = "the program ended with run-time error " + std::to_string(outcome.status);
    } catch (const SessionFault& fault) {
        outcome.fault = fault.what;
    }
    outcome.keys = host.keys;
    std::string files = directoryFault(removeFiles);
    if (outcome.fault.empty() && !files.empty()) outcome.fault = "file " + files;
    return outcome;
}
