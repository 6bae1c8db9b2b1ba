// The timer: tick count and time of day from the host's clock, and the speaker behind timer
// channel 2 and the gate of port 61h.
#include "platform/timer.h"

#include <cmath>

#include "platform/host.h"
#include "platform/machine.h"
#include "platform/runtimeInternal.h"

namespace platform {

namespace {

double seconds(Machine& machine) {
    return callHost([&machine] { return machine.host.secondsSinceMidnight(); });
}

void updateSpeaker(Machine& machine) {
    TimerState& timer = machine.timer;
    bool on = (timer.port61 & 3) == 3 && timer.channel2Divisor != 0;
    if (on == timer.toneOn) return;
    timer.toneOn = on;
    double hertz = on ? timerHertz / timer.channel2Divisor : 0.0;
    callHost([&] {
        machine.host.setTone(on, hertz);
        return 0;
    });
}

}  // namespace

uint16_t biosTickCount(Machine& machine) {
    double ticks = std::floor(seconds(machine) * ticksPerSecond);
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

double tickStartSeconds(Machine& machine, uint16_t ticks) {
    double count = std::floor(seconds(machine) * ticksPerSecond) + ticks;
    // At midnight the count starts again from 0, which a caller counting on from the present
    // value cannot foresee: no wait goes past it.
    if (count >= ticksPerDay) return 86400.0;
    return count / ticksPerSecond;
}

void waitForNextTick(Machine& machine) {
    uint16_t start = biosTickCount(machine);
    while (biosTickCount(machine) == start) waitOnHost(machine, false, tickStartSeconds(machine, 1));
}

TimeOfDay timeOfDay(Machine& machine) {
    double now = seconds(machine);
    auto whole = static_cast<uint32_t>(now);
    TimeOfDay time;
    time.hours = static_cast<uint8_t>(whole / 3600 % 24);
    time.minutes = static_cast<uint8_t>(whole / 60 % 60);
    time.seconds = static_cast<uint8_t>(whole % 60);
    time.hundredths = static_cast<uint8_t>((now - whole) * 100);
    return time;
}

void outPort(Machine& machine, uint16_t port, uint8_t value) {
    TimerState& timer = machine.timer;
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
    updateSpeaker(machine);
}

uint8_t inPort(const Machine& machine, uint16_t port) {
    return port == 0x61 ? machine.timer.port61 : 0xFF;
}

}  // namespace platform
