// Shared by the pad tests: key-script pieces, and a run of the pad screen in two visits with
// something done in between, as the other screens do between visits.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "frontends/common/screenText.h"
#include "frontends/headless/headlessHost.h"
#include "pads/padData.h"
#include "pads/padScreen.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "platform/video.h"
#include "screen/textScreen.h"
#include "shell/program.h"
#include "shell/shellState.h"
#include "tests/machineFixture.h"

// Types `value` from the first cell of the entry field and blanks over the rest.
inline std::string typeValue(const std::string& value) {
    std::string keys = " Home type:" + value;
    for (size_t i = value.size(); i < 9; ++i) keys += " Space";
    return keys + " ";
}

// The same, then Enter.
inline std::string enterValue(const std::string& value) {
    return typeValue(value) + "Enter ";
}

// Number of screen cells a UTF-8 text takes.
inline int cellCount(const std::string& utf8) {
    int cells = 0;
    for (unsigned char c : utf8) cells += (c & 0xC0) != 0x80;
    return cells;
}

// The saved pair texts by the finder's slot numbers: 1..3 the Pi pad's R1..R3, 4..6 the Tee's,
// 7..9 the balanced pad's.
inline ParallelPairText& pairOfSlot(PadState& pads, int slot) {
    return pads.parallelPairs[static_cast<size_t>((slot - 1) / 3)][static_cast<size_t>((slot - 1) % 3)];
}

struct PadVisits {
    PadType padType = PadType::pi;
    std::string firstVisit;                      // keys up to and with the Esc that leaves the screen
    std::function<void(ProgramState&)> between;  // run with the pad screen left
    std::string secondVisit;                     // keys of a second visit (none when empty)
};

inline void runPadVisitsEntry(ProgramState& ctx, const PadVisits& visits) {
    platform::setVideoMode(ctx.machine.video, platform::graphicsMode);
    fontCopy(ctx);
    resetAllPads(ctx.pads);
    padsMenu(ctx, visits.padType);
    if (visits.between) visits.between(ctx);
    if (!visits.secondVisit.empty()) padsMenu(ctx, visits.padType);
    platform::halt(0);
}

// Runs the visits on a headless host and returns the program as they left it.
inline std::unique_ptr<HeadlessProgram> runPadVisitsProgram(const PadVisits& visits) {
    std::string keys = visits.firstVisit + " Esc";
    if (!visits.secondVisit.empty()) keys += " " + visits.secondVisit + " Esc";
    auto program = std::make_unique<HeadlessProgram>(keys, 0);
    EXPECT_EQ(program->run([&visits](ProgramState& ctx) { runPadVisitsEntry(ctx, visits); }), 0);
    return program;
}

// The same, for the screen they left.
inline SeenScreen runPadVisits(const PadVisits& visits) {
    return runPadVisitsProgram(visits)->host.finalScreen;
}
