// Key translation, the blinking cursor and its shapes, lone modifier keys, the clock and
// paddedNumber.
#include <gtest/gtest.h>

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
    platform::resetKeyboard();
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::storeKey(c.scan, c.character));
        const Key key = readKey();
        EXPECT_EQ(key.character, c.expected) << int(c.character);
        EXPECT_EQ(key.scanCode, c.scan);
    }
}

TEST(PaddedNumber, PadsWithZeroAndFill) {
    EXPECT_EQ(paddedNumber(7, true, ':'), ":07");
    EXPECT_EQ(paddedNumber(42, true, ':'), ":42");
    EXPECT_EQ(paddedNumber(5, true, '0'), "005");
    EXPECT_EQ(paddedNumber(5, false, ' '), "  5");
    EXPECT_EQ(paddedNumber(123, true, 'x'), "123");
    EXPECT_EQ(paddedNumber(0, true, ':'), ":00");
}

TEST(Clock, ShowsHoursUnpaddedAndMinutesSecondsPadded) {
    EXPECT_EQ(runProgram("", {.clock = "00:00:05"}).text(70, 29, 9), "  0:00:05");
    EXPECT_EQ(runProgram("", {.clock = "14:30:00"}).text(70, 29, 9), " 14:30:00");
    EXPECT_EQ(runProgram("wait:20", {.clock = "14:30:00"}).text(70, 29, 9), " 14:30:01");
}

namespace {

// The pixels of cell (10, 5) at the host's second wait (the first comes before the cursor is
// drawn), and what the program read then.
struct CursorProbe {
    std::vector<uint8_t> cellWhileWaiting;
    uint8_t keyRead = 0xFF, scanRead = 0xFF;
    bool cursorMarked = false;
};
CursorProbe probe;

class ProbingHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    platform::Wake waitForInput(bool acceptKeys, double wakeAt) override {
        if (++waits == 2) {
            for (int y = 80; y < 96; ++y)
                for (int x = 80; x < 88; ++x)
                    probe.cellWhileWaiting.push_back(platform::video.pixels[static_cast<size_t>(y * 640 + x)]);
            probe.cursorMarked = platform::video.cursorMark.shown;
        }
        return HeadlessHost::waitForInput(acceptKeys, wakeAt);
    }
    int waits = 0;
};

void cursorProgram() {
    platform::setVideoMode(platform::graphicsMode);
    fontCopy();
    drawText(10, 5, "A");
    waitForKey(10, 5);
    const Key key = readKey();
    probe.keyRead = key.character;
    probe.scanRead = key.scanCode;
}

void modifierProgram() {
    platform::setVideoMode(platform::graphicsMode);
    fontCopy();
    waitForKey(0, 30);
    const Key key = readKey();
    probe.keyRead = key.character;
    probe.scanRead = key.scanCode;
}

int runProbe(void (*entry)(), const std::string& keys, uint8_t insertMode) {
    probe = CursorProbe();
    std::string error;
    resetProgramState();
    screen.insertMode = insertMode;
    ProbingHost host(*parseKeyScript(keys, error), {}, 0.0);  // tick 0: the cursor is on at once
    return platform::runMachine(host, {}, entry);
}

}  // namespace

TEST(Cursor, UnderscoreLightsLines13And14AndBlockTheWholeCell) {
    runProbe(cursorProgram, "wait:1 x", 0);
    ASSERT_EQ(probe.cellWhileWaiting.size(), 128u);
    EXPECT_TRUE(probe.cursorMarked);
    for (int line = 0; line < 16; ++line)
        for (int x = 0; x < 8; ++x) {
            uint8_t index = probe.cellWhileWaiting[static_cast<size_t>(line * 8 + x)];
            bool glyph = platform::romFont8x16['A' * 16 + line] & (0x80 >> x);
            EXPECT_EQ(index, (line == 13 || line == 14 || glyph) ? 15 : 0) << line << "," << x;
        }
    EXPECT_EQ(probe.keyRead, 'x');
    EXPECT_EQ(platform::video.mode, platform::graphicsMode);
    EXPECT_FALSE(platform::video.cursorMark.shown);  // restored when the key came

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
        runProbe(modifierProgram, std::string("hold:") + c.modifier + " q", 0);
        EXPECT_EQ(probe.keyRead, c.gives31 ? 31 : 'q') << c.modifier;
        if (c.gives31) {
            EXPECT_EQ(probe.scanRead, 0) << c.modifier;
        }
    }
}
