// The timer: tick count and time of day from the host's clock, and the speaker behind timer
// channel 2 and the gate of port 61h.
#include "platform/timer.h"

#include <cmath>

#include "platform/host.h"
#include "platform/machine.h"
#include "platform/runtimeInternal.h"

namespace platform {

namespace {

struct TimerState {
    uint16_t channel2Divisor = 0;
    bool divisorHighNext = false;
    uint8_t port61 = 0x30;
    bool toneOn = false;
};
TimerState timer;

double seconds() {
    return callHost([] { return host().secondsSinceMidnight(); });
}

void updateSpeaker() {
    bool on = (timer.port61 & 3) == 3 && timer.channel2Divisor != 0;
    if (on == timer.toneOn) return;
    timer.toneOn = on;
    double hertz = on ? timerHertz / timer.channel2Divisor : 0.0;
    callHost([&] {
        host().setTone(on, hertz);
        return 0;
    });
}

}  // namespace

void resetTimer() {
    timer = TimerState();
}

uint16_t biosTickCount() {
    double ticks = std::floor(seconds() * ticksPerSecond);
    return static_cast<uint16_t>(static_cast<uint32_t>(ticks) & 0xFFFF);
}

uint16_t ticksBetween(uint16_t earlier, uint16_t later) {
    auto passed = static_cast<uint16_t>(later - earlier);
    // A step back of the count (half its range or more) is a new day beginning.
    if (passed >= 0x8000) passed = static_cast<uint16_t>(passed + (ticksPerDay & 0xFFFF));
    return passed;
}

double nextTickSeconds(double seconds) {
    return (std::floor(seconds * ticksPerSecond) + 1.0) / ticksPerSecond;
}

double tickStartSeconds(uint16_t ticks) {
    double count = std::floor(seconds() * ticksPerSecond) + ticks;
    // At midnight the count starts again from 0, which a caller counting on from the present
    // value cannot foresee: no wait goes past it.
    if (count >= ticksPerDay) return 86400.0;
    return count / ticksPerSecond;
}

void waitForNextTick() {
    uint16_t start = biosTickCount();
    while (biosTickCount() == start) waitOnHost(false, tickStartSeconds(1));
}

TimeOfDay timeOfDay() {
    double now = seconds();
    auto whole = static_cast<uint32_t>(now);
    TimeOfDay time;
    time.hours = static_cast<uint8_t>(whole / 3600 % 24);
    time.minutes = static_cast<uint8_t>(whole / 60 % 60);
    time.seconds = static_cast<uint8_t>(whole % 60);
    time.hundredths = static_cast<uint8_t>((now - whole) * 100);
    return time;
}

void outPort(uint16_t port, uint8_t value) {
    switch (port) {
    case 0x43:
        // Channel 2, low byte then high byte: the next two writes to 42h form the divisor.
        if ((value & 0xC0) == 0x80) timer.divisorHighNext = false;
        break;
    case 0x42:
        if (!timer.divisorHighNext) {
            timer.channel2Divisor = static_cast<uint16_t>((timer.channel2Divisor & 0xFF00) | value);
        } else {
            timer.channel2Divisor = static_cast<uint16_t>((timer.channel2Divisor & 0x00FF) | (value << 8));
        }
        timer.divisorHighNext = !timer.divisorHighNext;
        break;
    case 0x61: timer.port61 = value; break;
    default: return;
    }
    updateSpeaker();
}

uint8_t inPort(uint16_t port) {
    return port == 0x61 ? timer.port61 : 0xFF;
}

}  // namespace platform
