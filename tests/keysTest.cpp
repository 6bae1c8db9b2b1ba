// Key translation, the blinking cursor and its shapes, lone modifier keys, the clock and
// paddedNumber.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/romFont.h"
#include "platform/video.h"
#include "screen/keys.h"
#include "screen/screenState.h"
#include "screen/textScreen.h"
#include "shell/program.h"
#include "tests/headlessRun.h"
#include "tests/machineFixture.h"

// Most letters here swap case, while M, m, T, t and k pass unchanged, a comma becomes a point and
// both forms of u give 0xE6, the micro sign of code page 437. Characters 0 and 0xE0 come through
// as they are, leaving the scan code to tell the key.
TEST(ReadKey, TranslatesCharactersAndKeepsTheScanCode) {
    struct Case {
        uint8_t character, scan, expected;
    };
    const Case cases[] = {
        {'4', 0x05, '4'}, {',', 0x33, '.'},  {'.', 0x34, '.'},  {'e', 0x12, 'E'},   {'g', 0x22, 'G'}, {'c', 0x2E, 'C'},
        {'s', 0x1F, 'S'}, {'w', 0x11, 'W'},  {'A', 0x1E, 'a'},  {'F', 0x21, 'f'},   {'K', 0x25, 'k'}, {'N', 0x31, 'n'},
        {'P', 0x19, 'p'}, {'u', 0x16, 0xE6}, {'U', 0x16, 0xE6}, {'M', 0x32, 'M'},   {'m', 0x32, 'm'}, {'T', 0x14, 'T'},
        {'t', 0x14, 't'}, {'k', 0x25, 'k'},  {0, 0x86, 0},      {0xE0, 0x48, 0xE0}, {0, 0x48, 0},
    };
    NullHost host;
    platform::Machine machine(host, {});
    ProgramState ctx(machine);
    for (const Case& c : cases) {
        // Each key is stored just before it is read, so readKey finds one waiting. Note that
        // storeKey takes the scan code first, the reverse of the order in Case.
        ASSERT_TRUE(platform::storeKey(machine, c.scan, c.character));
        const Key key = readKey(ctx);
        EXPECT_EQ(key.character, c.expected) << int(c.character);
        EXPECT_EQ(key.scanCode, c.scan);
    }
}

// The flag pads the number to two digits with a zero, then the fill character makes up a width of
// three: 7 becomes 07 and then ":07". A number of three digits leaves no room for either.
TEST(PaddedNumber, PadsWithZeroAndFill) {
    EXPECT_EQ(paddedNumber(7, true, ':'), ":07");
    EXPECT_EQ(paddedNumber(42, true, ':'), ":42");
    EXPECT_EQ(paddedNumber(5, true, '0'), "005");
    EXPECT_EQ(paddedNumber(5, false, ' '), "  5");
    EXPECT_EQ(paddedNumber(123, true, 'x'), "123");
    EXPECT_EQ(paddedNumber(0, true, ':'), ":00");
}

// The clock takes nine cells from column 70, with blanks in front of a short hour. Twenty ticks at
// about 18.2 a second are some 1.1 seconds, hence the single second gained in the last case.
TEST(Clock, ShowsHoursUnpaddedAndMinutesSecondsPadded) {
    EXPECT_EQ(runProgram("", {.clock = "00:00:05"}).text(70, 29, 9), "  0:00:05");
    EXPECT_EQ(runProgram("", {.clock = "14:30:00"}).text(70, 29, 9), " 14:30:00");
    EXPECT_EQ(runProgram("wait:20", {.clock = "14:30:00"}).text(70, 29, 9), " 14:30:01");
}

namespace {

// The pixels of cell (10, 5) at the host's second wait (the first comes before the cursor is
// drawn), and what the program read then.
struct CursorProbe {
    // Colour indices row by row, 16 lines of 8 pixels, so pixel x of a line is at line * 8 + x.
    std::vector<uint8_t> cellWhileWaiting;
    // 0xFF marks a run in which no key was read.
    uint8_t keyRead = 0xFF, scanRead = 0xFF;
    bool cursorMarked = false;
};
// Global because the entry functions are plain function pointers that receive only the program
// state, and the host writes to it as well.
CursorProbe probe;

class ProbingHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    // Only looks at the screen; the waiting itself and the script stay with HeadlessHost.
    platform::Wake waitForInput(platform::Machine& machine, bool acceptKeys, double wakeAt) override {
        // Exactly one wait is recorded, as later ones would append further cells to the same
        // vector.
        if (++waits == 2) {
            // Cells are 8 by 16 pixels, so column 10 starts at x = 80 and row 5 at y = 80; with
            // 640 pixels to a line the first index is 80 * 640 + 80 = 51280.
            for (int y = 80; y < 96; ++y)
                for (int x = 80; x < 88; ++x)
                    probe.cellWhileWaiting.push_back(machine.video.pixels[static_cast<size_t>(y * 640 + x)]);
            probe.cursorMarked = machine.video.cursorMark.shown;
        }
        return HeadlessHost::waitForInput(machine, acceptKeys, wakeAt);
    }
    int waits = 0;
};

// The letter is drawn before the wait so that the cursor has a glyph beneath it, which shows
// whether the two combine.
void cursorProgram(ProgramState& ctx) {
    platform::setVideoMode(ctx.machine.video, platform::graphicsMode);
    fontCopy(ctx);
    drawText(ctx, 10, 5, "A");
    waitForKey(ctx, 10, 5);
    const Key key = readKey(ctx);
    probe.keyRead = key.character;
    probe.scanRead = key.scanCode;
}

// Row 30 lies below the last text row, 29, so this wait shows no cursor and the test sees the
// modifier keys alone.
void modifierProgram(ProgramState& ctx) {
    platform::setVideoMode(ctx.machine.video, platform::graphicsMode);
    fontCopy(ctx);
    waitForKey(ctx, 0, 30);
    const Key key = readKey(ctx);
    probe.keyRead = key.character;
    probe.scanRead = key.scanCode;
}

// A probing host, the machine it runs and the program's state, kept for a look after the run.
struct ProbeRun {
    // The machine refers to the host and the state to the machine, so the members must stay
    // declared in this order: they are built from first to last and destroyed in reverse.
    explicit ProbeRun(std::vector<ScriptStep> script)
        : host(std::move(script), {}, 0.0), machine(host, {}), ctx(machine) {}
    ProbingHost host;  // tick 0: the cursor is on at once
    platform::Machine machine;
    ProgramState ctx;
    int status = -1;
};

// Clears the probe first, so results of an earlier run must be checked before the next call. The
// run lives on the heap because its members refer to each other and must not move when it is
// returned.
std::unique_ptr<ProbeRun> runProbe(void (*entry)(ProgramState&), const std::string& keys, uint8_t insertMode) {
    probe = CursorProbe();
    std::string error;
    auto run = std::make_unique<ProbeRun>(*parseKeyScript(keys, error));
    // Set before the program starts, since it selects the cursor shape: 0 for the underscore, 1
    // for the block.
    run->ctx.screen.insertMode = insertMode;
    run->status = platform::runMachine(run->machine, [&run, entry] { entry(run->ctx); });
    return run;
}

}  // namespace

TEST(Cursor, UnderscoreLightsLines13And14AndBlockTheWholeCell) {
    auto run = runProbe(cursorProgram, "wait:1 x", 0);
    // Stops the test if the second wait never came, before the loop below indexes the vector.
    ASSERT_EQ(probe.cellWhileWaiting.size(), 128u);
    EXPECT_TRUE(probe.cursorMarked);
    for (int line = 0; line < 16; ++line)
        for (int x = 0; x < 8; ++x) {
            uint8_t index = probe.cellWhileWaiting[static_cast<size_t>(line * 8 + x)];
            bool glyph = platform::romFont8x16['A' * 16 + line] & (0x80 >> x);
            EXPECT_EQ(index, (line == 13 || line == 14 || glyph) ? 15 : 0) << line << "," << x;
        }
    EXPECT_EQ(probe.keyRead, 'x');
    EXPECT_EQ(run->machine.video.mode, platform::graphicsMode);
    EXPECT_FALSE(run->machine.video.cursorMark.shown);  // restored when the key came

    // The block covers glyph and background alike, so no pixel may keep index 0.
    runProbe(cursorProgram, "wait:1 x", 1);
    for (uint8_t index : probe.cellWhileWaiting) EXPECT_EQ(index, 15);
}

TEST(Cursor, HeldModifiersGiveKey31OnlyForTheRightHandAndLockKeys) {
    struct Case {
        const char* modifier;
        bool gives31;
    };
    for (Case c : {Case{"CapsLock", true}, Case{"RightShift", true}, Case{"RightCtrl", true}, Case{"RightAlt", true},
                   Case{"NumLock", true}, Case{"ScrollLock", true}, Case{"LeftShift", false}, Case{"LeftCtrl", false},
                   Case{"LeftAlt", false}}) {
        // The q behind the modifier is what a wait returns when the modifier alone does not end
        // it, so each case finishes with a key.
        runProbe(modifierProgram, std::string("hold:") + c.modifier + " q", 0);
        EXPECT_EQ(probe.keyRead, c.gives31 ? 31 : 'q') << c.modifier;
        if (c.gives31) {
            // Key 31 comes with scan code 0, unlike a key taken from the buffer, which keeps its
            // own.
            EXPECT_EQ(probe.scanRead, 0) << c.modifier;
        }
    }
}
