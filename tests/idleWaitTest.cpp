// Key waits that sleep until the screen can next change: a host that jumps its clock straight to
// the moment a wait asks for must see the very frames, at the very moments, that a host stepping
// its clock one tick per wait sees; and at the main menu it is woken at most 4 times a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "screen/keys.h"
#include "screen/screenState.h"
#include "screen/textScreen.h"
#include "shell/program.h"
#include "shell/shellState.h"

namespace {

constexpr double secondsPerDay = 86400.0;

// Something the user does at the start of a tick, counted from the first tick of the run.
struct Action {
    uint32_t atTick;
    enum class Kind { key, hold, release } kind;
    uint8_t scan = 0, character = 0;
    uint16_t modifiers = 0;
};

struct Shown {
    uint32_t atTick;
    size_t frameHash;
    bool operator==(const Shown&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Shown& frame) {
        return out << "tick " << frame.atTick << ": frame " << std::hex << frame.frameHash << std::dec;
    }
};

// A virtual clock that stands at the start of a tick. Stepping, each wait moves it on by one
// tick; sleeping, a wait moves it straight to the tick asked for (or to the next action).
class VirtualClockHost : public platform::Host {
public:
    VirtualClockHost(bool sleepToWake, uint32_t startCount, std::vector<Action> script, uint32_t endTick)
        : sleeping(sleepToWake), firstCount(startCount), actions(std::move(script)), lastTick(endTick) {}

    void present(const platform::Video& video, const platform::ScreenDescription&) override {
        std::string_view pixels(reinterpret_cast<const char*>(video.pixels.data()), video.pixels.size());
        shown.push_back({tick, std::hash<std::string_view>{}(pixels) ^ video.cursorMark.shown});
    }

    platform::Wake waitForInput(platform::Machine& machine, bool acceptKeys, double wakeAt) override {
        waits.push_back(tick);
        if (acceptKeys && next < actions.size() && tick >= actions[next].atTick) return deliver(machine);
        if (acceptKeys && tick >= lastTick) return platform::Wake::ended;
        uint32_t target = tick + 1;
        if (sleeping) {
            target = std::isinf(wakeAt) ? lastTick : tickAt(wakeAt);
            if (acceptKeys) {
                if (next < actions.size()) target = std::min(target, actions[next].atTick);
                target = std::min(target, lastTick);
            }
            EXPECT_GT(target, tick) << "a wait that asks to end before it began";
        }
        tick = std::max(target, tick + 1);
        return platform::Wake::tick;
    }

    // The tick's first moment, a hair after it so that its count is surely reached.
    double secondsSinceMidnight() override {
        uint32_t count = (firstCount + tick) % platform::ticksPerDay;
        return count / platform::ticksPerSecond + 1e-7;
    }
    void setTone(bool, double) override {}

    std::vector<Shown> shown;
    std::vector<uint32_t> waits;  // the tick of each wait

private:
    // The tick (from the start of the run) whose first moment is `wakeAt`, seconds since the
    // midnight of the present tick's day (86400: the next midnight; later is the next day).
    uint32_t tickAt(double wakeAt) const {
        uint32_t dayStart = (firstCount + tick) / platform::ticksPerDay * platform::ticksPerDay;
        if (wakeAt >= secondsPerDay) {
            dayStart += platform::ticksPerDay;
            wakeAt -= secondsPerDay;
        }
        return dayStart + static_cast<uint32_t>(std::lround(wakeAt * platform::ticksPerSecond)) - firstCount;
    }
    platform::Wake deliver(platform::Machine& machine) {
        const Action& action = actions[next++];
        switch (action.kind) {
        case Action::Kind::key: platform::storeKey(machine, action.scan, action.character); break;
        case Action::Kind::hold: held |= action.modifiers; break;
        case Action::Kind::release: held = static_cast<uint16_t>(held & ~action.modifiers); break;
        }
        platform::setHeldModifiers(machine, held);
        return platform::Wake::input;
    }

    bool sleeping;
    uint32_t firstCount;
    std::vector<Action> actions;
    uint32_t lastTick;
    size_t next = 0;
    uint16_t held = 0;
    uint32_t tick = 0;
};

struct WaitRun {
    std::vector<Shown> shown;
    std::vector<uint32_t> waits;
};

WaitRun runProgram(bool sleeping, double startSeconds, const std::vector<Action>& actions, uint32_t lastTick,
                   void (*entry)(ProgramState&) = programMain) {
    auto firstCount = static_cast<uint32_t>(std::ceil(startSeconds * platform::ticksPerSecond));
    VirtualClockHost host(sleeping, firstCount, actions, lastTick);
    platform::Machine machine(host, {});
    ProgramState ctx(machine);
    platform::runMachine(machine, [&ctx, entry] { entry(ctx); });
    return {host.shown, host.waits};
}

// Frame by frame the same, or the first frame that differs.
void expectSameFrames(const WaitRun& sleeping, const WaitRun& stepping, const std::string& what) {
    auto [sleepingAt, steppingAt] =
        std::mismatch(sleeping.shown.begin(), sleeping.shown.end(), stepping.shown.begin(), stepping.shown.end());
    if (sleepingAt == sleeping.shown.end() && steppingAt == stepping.shown.end()) return;
    auto described = [](auto at, auto end) {
        return at == end ? std::string("no more frames") : ::testing::PrintToString(*at);
    };
    ADD_FAILURE() << what << ": frame " << (steppingAt - stepping.shown.begin()) << " differs, sleeping "
                  << described(sleepingAt, sleeping.shown.end()) << ", stepping "
                  << described(steppingAt, stepping.shown.end());
}

// A screen that wipes out the clock while it waits with no cursor to show.
void clockWipingProgram(ProgramState& ctx) {
    platform::setVideoMode(ctx.machine.video, platform::graphicsMode);
    fontCopy(ctx);
    for (;;) {
        waitForKey(ctx, 0, 30);
        readKey(ctx);
        clearWindow(ctx, 0, {0, 29, 79, 29});
    }
}

Action key(uint32_t atTick, uint8_t character, uint8_t scan = 0) {
    return {atTick, Action::Kind::key, scan, character};
}
Action hold(uint32_t atTick, uint16_t modifiers, bool held = true) {
    return {atTick, held ? Action::Kind::hold : Action::Kind::release, 0, 0, modifiers};
}

// The main menu, the Pi pad's field with the cursor on (and the block cursor after Ins), a held
// Caps Lock at the menu, and back.
const std::vector<Action> session{
    hold(200, platform::shift::capsLockHeld),
    hold(230, platform::shift::capsLockHeld, false),
    key(400, '1', 0x02),
    key(470, '2', 0x03),
    key(473, '0', 0x0B),
    key(520, 0, 0x52),  // Ins
    key(600, '3', 0x04),
    key(700, 27, 0x01),  // Esc
    key(701, 27, 0x01),
};

}  // namespace

TEST(IdleWaits, SleepingToTheNextChangeShowsTheFramesOfATickByTickWait) {
    struct Case {
        const char* what;
        double startSeconds;
    };
    for (const Case& c :
         {Case{"an ordinary hour", 10 * 3600.0 + 7.3}, Case{"the tick count's low word running over", 3599.6 - 24.7},
          Case{"midnight", secondsPerDay - 25}}) {
        WaitRun stepping = runProgram(false, c.startSeconds, session, 900);
        WaitRun sleeping = runProgram(true, c.startSeconds, session, 900);
        // 900 ticks are some 49 s: the clock alone changes the frame every second.
        EXPECT_GT(stepping.shown.size(), 49u) << c.what;
        expectSameFrames(sleeping, stepping, c.what);
        EXPECT_LT(sleeping.waits.size() * 3, stepping.waits.size()) << c.what;
    }
}

TEST(IdleWaits, AClockWipedOutIsDrawnAgainAtTheNextOddPhase) {
    const std::vector<Action> keys{key(40, 'a', 0x1E), key(95, 'a', 0x1E), key(160, 'a', 0x1E)};
    WaitRun stepping = runProgram(false, 8 * 3600.0, keys, 200, clockWipingProgram);
    WaitRun sleeping = runProgram(true, 8 * 3600.0, keys, 200, clockWipingProgram);
    EXPECT_GT(stepping.shown.size(), 13u);  // a second each, and the wiped clock three times
    expectSameFrames(sleeping, stepping, "the clock wiped out");
}

TEST(IdleWaits, TheMainMenuWakesTheHostAtMostFourTimesASecond) {
    WaitRun idle = runProgram(true, 12 * 3600.0, {}, 1820);  // about 100 s
    ASSERT_GT(idle.waits.size(), 10u);
    double seconds = (idle.waits.back() - idle.waits.front()) / platform::ticksPerSecond;
    double perSecond = static_cast<double>(idle.waits.size() - 1) / seconds;
    EXPECT_LE(perSecond, 4.0);
    EXPECT_GE(perSecond, 1.0);  // the clock still turns
}
