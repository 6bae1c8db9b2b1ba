// Two programs in one process: each on a machine of its own, run on two threads that take turns
// key by key, must each get the screens, description and files they get when run alone.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "frontends/common/describeJson.h"
#include "frontends/common/options.h"
#include "frontends/headless/headlessHost.h"
#include "shell/program.h"
#include "tests/shownText.h"
#include "tests/tempDirectory.h"

namespace {

// Whose turn it is to handle a key; a program that has no keys left lets the other run freely.
class Turns {
public:
    void waitFor(int program) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return turn == program || finished[1 - program]; });
    }
    void pass(int program) {
        std::lock_guard<std::mutex> lock(mutex);
        turn = 1 - program;
        changed.notify_all();
    }
    void finish(int program) {
        std::lock_guard<std::mutex> lock(mutex);
        finished[program] = true;
        turn = 1 - program;
        changed.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    int turn = 0;
    bool finished[2] = {false, false};
};

// A headless host that, before each key it delivers, hands the turn to the other program and
// waits for it to come back: the two programs handle their keys alternately.
class TurnTakingHost : public HeadlessHost {
public:
    TurnTakingHost(std::vector<ScriptStep> steps, double startSeconds, Turns* taking, int which)
        : HeadlessHost(std::move(steps), {}, startSeconds), turns(taking), program(which) {}
    void programEnded(int status) override {
        HeadlessHost::programEnded(status);
        if (turns) turns->finish(program);
    }

protected:
    void beforeWait(bool acceptKeys, const ScriptStep* nextStep) override {
        if (!turns || !acceptKeys) return;
        if (nextStep == nullptr) {
            turns->finish(program);
            return;
        }
        if (nextStep == lastStep || nextStep->kind != ScriptStep::Kind::key) return;
        lastStep = nextStep;
        ++keysTaken;
        if (keysTaken == 1 && program == 0) return;  // the first program starts with the turn
        turns->pass(program);
        turns->waitFor(program);
        ++turnsWaited;
    }

public:
    int turnsWaited = 0;  // keys this program waited for the other's turn before

private:
    Turns* turns;
    int program;
    const ScriptStep* lastStep = nullptr;
    int keysTaken = 0;
};

struct Session {
    std::string keys;
    std::vector<std::string> colours;
    double startSeconds;
};

struct Outcome {
    int status = -1;
    std::string screen, colours, description;
    std::array<uint8_t, 16> palette{};
    int presentations = 0;
};

std::vector<ScriptStep> script(const std::string& keys) {
    std::string error;
    auto steps = parseKeyScript(keys, error);
    EXPECT_TRUE(steps.has_value()) << error;
    return steps.value_or(std::vector<ScriptStep>{});
}

Outcome outcomeOf(const TurnTakingHost& host) {
    return {host.exitStatus,
            screenTextUtf8(host.finalScreen),
            screenColours(host.finalScreen),
            describeJson(host.finalDescription),
            host.finalPalette,
            host.presentations};
}

Outcome runAlone(const Session& session) {
    TurnTakingHost host(script(session.keys), session.startSeconds, nullptr, 0);
    runProgram(host, session.colours);
    return outcomeOf(host);
}

void expectSame(const Outcome& together, const Outcome& alone, const char* which) {
    EXPECT_EQ(together.status, alone.status) << which;
    EXPECT_EQ(together.screen, alone.screen) << which;
    EXPECT_EQ(together.colours, alone.colours) << which;
    EXPECT_EQ(together.description, alone.description) << which;
    EXPECT_EQ(together.palette, alone.palette) << which;
    EXPECT_EQ(together.presentations, alone.presentations) << which;
}

// Keys that type `value` over a field's cells, take it with Enter and go to the next row.
std::string entered(const std::string& value) {
    return typedOver(value, "Enter") + " Down ";
}

// The pad screen with a save, and on the other machine the finder, the calculator, the help with
// its export and the colour menu, each with snaps on the way; different clocks and colours.
const Session padSession{"1 " + entered("50") + entered("50") + entered("20") + " snap:a1 F4 " + typedOver("2k", "Up") +
                             " snap:a2 PgDn Esc 3 " + entered("75") + " F2 Esc Alt+X",
                         {},
                         9 * 3600.0};
const Session toolsSession{"5 " + typedOver("1k") + typedOver("2k2") + " snap:b1 Esc 4 " + entered("100") +
                               entered("47") + " Esc F1 PgDn snap:b2 S Esc 7 Down Right Right Esc F8",
                           {"1", "14"},
                           23 * 3600.0 + 59 * 60.0 + 55.0};

}  // namespace

TEST(TwoPrograms, EachGetsTheScreensAndFilesItGetsAlone) {
    Outcome padAlone, toolsAlone;
    std::string padSaved, exportAlone, snapsAlone;
    {
        TempDirectory directory;
        padAlone = runAlone(padSession);
        toolsAlone = runAlone(toolsSession);
        padSaved = directory.read("PAD20_0P.001");
        exportAlone = directory.read("MIRDANOX.DOC");
        snapsAlone = directory.read("a1.txt") + directory.read("a2.json") + directory.read("b1.json") +
                     directory.read("b2.txt") + directory.read("b2.colours");
    }
    ASSERT_NE(padSaved, "<missing>");
    ASSERT_NE(exportAlone, "<missing>");

    TempDirectory directory;
    Turns turns;
    TurnTakingHost padHost(script(padSession.keys), padSession.startSeconds, &turns, 0);
    TurnTakingHost toolsHost(script(toolsSession.keys), toolsSession.startSeconds, &turns, 1);
    std::thread first([&] { runProgram(padHost, padSession.colours); });
    std::thread second([&] { runProgram(toolsHost, toolsSession.colours); });
    first.join();
    second.join();

    expectSame(outcomeOf(padHost), padAlone, "pad session");
    expectSame(outcomeOf(toolsHost), toolsAlone, "tools session");
    EXPECT_EQ(directory.read("PAD20_0P.001"), padSaved);
    EXPECT_EQ(directory.read("MIRDANOX.DOC"), exportAlone);
    EXPECT_EQ(directory.read("a1.txt") + directory.read("a2.json") + directory.read("b1.json") +
                  directory.read("b2.txt") + directory.read("b2.colours"),
              snapsAlone);
    // They took turns, and are not the same session twice.
    EXPECT_GT(padHost.turnsWaited, 5);
    EXPECT_GT(toolsHost.turnsWaited, 5);
    EXPECT_NE(padAlone.screen, toolsAlone.screen);
}
