// The headless front-end: a key script in, screen dumps out, time only while the program waits.
#include "frontends/headless/headlessHost.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "frontends/common/describeJson.h"
#include "frontends/common/frameImage.h"
#include "frontends/common/keyNames.h"
#include "platform/machine.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "screen/cp437.h"

namespace {

constexpr double secondsPerDay = 86400.0;
constexpr int screenColumns = 80, screenRows = 30;

// A cell number below `below`, in one or two plain digits; nothing otherwise.
std::optional<int> cellNumber(const std::string& digits, int below) {
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int number = std::stoi(digits);
    if (number >= below) return std::nullopt;
    return number;
}

// "click:COLUMN,ROW" with a cell of the 80 x 30 screen; false for anything else.
bool parseClick(const std::string& token, ScriptStep& step) {
    const std::string cell = token.substr(6);
    const size_t comma = cell.find(',');
    if (comma == std::string::npos) return false;
    const std::optional<int> column = cellNumber(cell.substr(0, comma), screenColumns);
    const std::optional<int> row = cellNumber(cell.substr(comma + 1), screenRows);
    if (!column || !row) return false;
    step.kind = ScriptStep::Kind::click;
    step.column = *column;
    step.row = *row;
    return true;
}

bool writeTextFile(const std::string& path, const std::string& text) {
    if (path == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return std::fflush(stdout) == 0;
    }
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file.flush());
}

// A click or wheel token: true with `step` made, false with `error` set when it is malformed;
// nothing when the token is neither.
std::optional<bool> parsePointerStep(const std::string& token, ScriptStep& step, std::string& error) {
    if (token.rfind("click:", 0) == 0) {
        if (parseClick(token, step)) return true;
        error = "bad click '" + token + "' (click:COLUMN,ROW, 0-79 and 0-29)";
        return false;
    }
    if (token.rfind("wheel:", 0) != 0) return std::nullopt;
    if (token != "wheel:up" && token != "wheel:down") {
        error = "bad wheel '" + token + "' (wheel:up or wheel:down)";
        return false;
    }
    step.kind = ScriptStep::Kind::wheel;
    step.up = token == "wheel:up";
    return true;
}

}  // namespace

std::optional<std::vector<ScriptStep>> parseKeyScript(const std::string& tokens, std::string& error) {
    std::vector<ScriptStep> steps;
    std::istringstream words(tokens);
    std::string token;
    while (words >> token) {
        ScriptStep step;
        if (token.rfind("type:", 0) == 0) {
            std::string codes;
            if (!utf8ToCp437(token.substr(5), codes)) {
                error = "cannot type '" + token + "'";
                return std::nullopt;
            }
            for (char code : codes) {
                step.key = keyForCharacter(static_cast<uint8_t>(code));
                steps.push_back(step);
            }
            continue;
        }
        if (token.rfind("wait:", 0) == 0) {
            std::string count = token.substr(5);
            if (count.empty() || count.size() > 6 || count.find_first_not_of("0123456789") != std::string::npos) {
                error = "bad wait '" + token + "'";
                return std::nullopt;
            }
            step.kind = ScriptStep::Kind::tick;
            step.ticks = static_cast<uint32_t>(std::stoul(count));
            if (step.ticks > 0) steps.push_back(step);
            continue;
        }
        if (token.rfind("hold:", 0) == 0 || token.rfind("release:", 0) == 0) {
            bool hold = token[0] == 'h';
            auto bits = modifierByName(token.substr(hold ? 5 : 8));
            if (!bits) {
                error = "unknown modifier in '" + token + "'";
                return std::nullopt;
            }
            step.kind = hold ? ScriptStep::Kind::hold : ScriptStep::Kind::release;
            step.modifiers = *bits;
            steps.push_back(step);
            continue;
        }
        if (auto pointer = parsePointerStep(token, step, error)) {
            if (!*pointer) return std::nullopt;
            steps.push_back(step);
            continue;
        }
        if (token.rfind("snap:", 0) == 0 && token.size() > 5) {
            step.kind = ScriptStep::Kind::snap;
            step.name = token.substr(5);
            steps.push_back(step);
            continue;
        }
        auto key = keyByName(token);
        if (!key) {
            error = "unknown key '" + token + "'";
            return std::nullopt;
        }
        step.key = *key;
        steps.push_back(step);
    }
    return steps;
}

HeadlessHost::HeadlessHost(std::vector<ScriptStep> steps, HeadlessOutputs files, double startSeconds)
    : script(std::move(steps)), outputs(std::move(files)), now(startSeconds) {}

void HeadlessHost::simulate(Simulated what) {
    const MachineAnswers answers = applySimulation(what);
    colourDisplay = answers.colourDisplay;
    dosMajor = answers.dosMajor;
    dosMinor = answers.dosMinor;
    faults = answers.faults;
}

void HeadlessHost::present(const platform::Video& video, const platform::ScreenDescription& description) {
    ++presentations;
    shownVideo = &video;
    shownDescription = &description;
}

void HeadlessHost::advanceOneTick() {
    now = platform::nextTickSeconds(now) + 1e-7;
    if (now >= secondsPerDay) now -= secondsPerDay;
}

platform::Wake HeadlessHost::waitForInput(platform::Machine& machine, bool acceptKeys, double /*wakeAt*/) {
    beforeWait(acceptKeys, next < script.size() ? &script[next] : nullptr);
    if (!acceptKeys) {
        advanceOneTick();
        return platform::Wake::tick;
    }
    for (;;) {
        // The pointer's keys go first, each judged against the screen as the last one left it.
        if (auto key = pointer.next(*shownDescription)) {
            platform::storeKey(machine, key->scan, key->character);
            return platform::Wake::input;
        }
        if (next == script.size()) break;
        const ScriptStep& step = script[next];
        if (step.kind == ScriptStep::Kind::tick) {
            advanceOneTick();
            if (++ticksDone == step.ticks) {
                ticksDone = 0;
                ++next;
            }
            return platform::Wake::tick;
        }
        ++next;
        switch (step.kind) {
        case ScriptStep::Kind::key:
            platform::storeKey(machine, step.key.scan, step.key.character);
            return platform::Wake::input;
        case ScriptStep::Kind::tick: break;
        case ScriptStep::Kind::hold:
            heldModifiers |= step.modifiers;
            platform::setHeldModifiers(machine, heldModifiers);
            return platform::Wake::input;
        case ScriptStep::Kind::release:
            heldModifiers &= static_cast<uint16_t>(~step.modifiers);
            platform::setHeldModifiers(machine, heldModifiers);
            return platform::Wake::input;
        case ScriptStep::Kind::snap:
            writeOutputs(step.name + ".txt", step.name + ".colours", step.name + ".png", step.name + ".json");
            break;
        case ScriptStep::Kind::click: pointer.click(*shownDescription, step.column, step.row); break;
        case ScriptStep::Kind::wheel: pointer.wheel(*shownDescription, step.up); break;
        }
    }
    return platform::Wake::ended;
}

void HeadlessHost::inputExhausted() {
    keepFinalScreen();
}

void HeadlessHost::programEnded(int status) {
    exitStatus = status;
    keepFinalScreen();
}

void HeadlessHost::keepFinalScreen() {
    if (outputsWritten) return;
    outputsWritten = true;
    if (shownVideo == nullptr) return;
    finalScreen = seeScreen(*shownVideo);
    finalPalette = shownVideo->palette;
    finalBorder = shownVideo->border;
    finalDescription = *shownDescription;
    finalCursorColumn = shownVideo->cursorColumn;
    finalCursorRow = shownVideo->cursorRow;
    writeOutputs(outputs.screenFile, outputs.coloursFile, outputs.screenshotFile, outputs.describeFile);
}

// The machine's frame and description as they stand: the program waits, or has ended.
void HeadlessHost::writeOutputs(const std::string& screenFile, const std::string& coloursFile,
                                const std::string& screenshotFile, const std::string& describeFile) {
    if (shownVideo == nullptr) return;
    // Reading the cells back from the pixels is the dearest step of a short run: only for a file.
    if (!screenFile.empty() || !coloursFile.empty()) {
        SeenScreen seen = seeScreen(*shownVideo);
        if (!screenFile.empty() && !writeTextFile(screenFile, screenTextUtf8(seen))) outputsFailed = true;
        if (!coloursFile.empty() && !writeTextFile(coloursFile, screenColours(seen))) outputsFailed = true;
    }
    if (!screenshotFile.empty() && !writePng(renderFrame(*shownVideo), screenshotFile)) outputsFailed = true;
    if (!describeFile.empty() && !writeTextFile(describeFile, describeJson(*shownDescription))) outputsFailed = true;
}
