// The headless front-end: keys from a script, a virtual clock that moves only while the program
// waits, screen dumps as text, colours and PNG.
//   [X] Keys: every key and modifier by name; [X] Clock: virtual; [ ] Sound: noted, not played;
//   [X] Colour display (unless told otherwise).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontends/common/options.h"
#include "frontends/common/pointerKeys.h"
#include "frontends/common/screenText.h"
#include "platform/description.h"
#include "platform/host.h"
#include "platform/keyboard.h"

struct ScriptStep {
    enum class Kind : uint8_t { key, tick, hold, release, snap, click, wheel } kind = Kind::key;
    platform::Keystroke key;
    uint16_t modifiers = 0;
    uint32_t ticks = 0;       // for a tick step: how many ticks pass
    int column = 0, row = 0;  // for a click: the cell clicked
    bool up = false;          // for a wheel notch: away from the user
    std::string name;
};

// The key script's tokens; nothing and `error` set for an unknown token.
std::optional<std::vector<ScriptStep>> parseKeyScript(const std::string& tokens, std::string& error);

struct HeadlessOutputs {
    std::string screenFile, coloursFile, screenshotFile;  // "-" for standard output (text only)
    std::string describeFile;                             // the description as JSON, "-" as well
};

struct ToneChange {
    bool on;
    double hertz;
    double atSeconds;
};

class HeadlessHost : public platform::Host {
public:
    HeadlessHost(std::vector<ScriptStep> script, HeadlessOutputs outputs, double startSeconds);

    void present(const platform::Video& video, const platform::ScreenDescription& description) override;
    platform::Wake waitForInput(platform::Machine& machine, bool acceptKeys, double wakeAt) override;
    double secondsSinceMidnight() override { return now; }
    void setTone(bool on, double hertz) override { tones.push_back({on, hertz, now}); }
    bool hasColourDisplay() override { return colourDisplay; }
    uint8_t dosMajorVersion() override { return dosMajor; }
    uint8_t dosMinorVersion() override { return dosMinor; }
    void inputExhausted() override;
    void programEnded(int status) override;

    // Sets this host up for a run that meets `what` (and nothing else): its answers, and the
    // faults its machine is to be given (`faults`).
    void simulate(Simulated what);

    bool colourDisplay = true;
    uint8_t dosMajor = 7, dosMinor = 10;
    platform::Simulation faults;

    // What the run left: the screen when the script ran out (or the program ended) and the palette
    // registers and border it was shown in (six-bit codes), the speaker.
    SeenScreen finalScreen;
    platform::ScreenDescription finalDescription;       // what the program said the final screen shows
    uint8_t finalCursorColumn = 0, finalCursorRow = 0;  // the cursor's cell then (row 30: none shown)
    std::array<uint8_t, 16> finalPalette{};
    uint8_t finalBorder = 0;
    std::vector<ToneChange> tones;
    int presentations = 0;
    int exitStatus = -1;
    bool outputsFailed = false;

protected:
    // Called at the start of every wait with the step that comes next (nullptr once the script
    // has run out), so that a host built on this one can watch or bound the run.
    virtual void beforeWait(bool /*acceptKeys*/, const ScriptStep* /*nextStep*/) {}
    // The frame of the machine this host runs (nullptr before it first presents or waits).
    const platform::Video* video() const { return shownVideo; }

private:
    void keepFinalScreen();
    void advanceOneTick();
    void writeOutputs(const std::string& screenFile, const std::string& coloursFile, const std::string& screenshotFile,
                      const std::string& describeFile);

    std::vector<ScriptStep> script;
    size_t next = 0;
    uint32_t ticksDone = 0;  // of the tick step at `next`
    HeadlessOutputs outputs;
    double now;
    bool outputsWritten = false;
    uint16_t heldModifiers = 0;
    PointerKeys pointer;  // the keys of the last click or wheel step, given one a wait
    // The frame and description of the machine this host runs, from its first presentation on.
    const platform::Video* shownVideo = nullptr;
    const platform::ScreenDescription* shownDescription = nullptr;
};
