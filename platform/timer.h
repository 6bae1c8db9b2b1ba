// The timer: the BIOS tick count (18.2 Hz), the time of day, and the speaker driven by timer
// channel 2 and the gate at port 61h.
#pragma once
#include <cstdint>

namespace platform {

class Machine;

struct TimeOfDay {
    uint8_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

// The timer's input clock, and the tick rate that its divisor of 65536 gives (about 18.2 Hz).
constexpr double timerHertz = 1193182.0;
constexpr double ticksPerSecond = timerHertz / 65536.0;

// The counts of one day, 0 to floor(86400 x ticksPerSecond); at midnight it starts again from 0.
constexpr uint32_t ticksPerDay = static_cast<uint32_t>(86400 * ticksPerSecond) + 1;

// The low word of the tick count at 0040:006Ch: floor(seconds since midnight x ticksPerSecond).
uint16_t biosTickCount(Machine& machine);

// The ticks from one reading of biosTickCount to a later one, less than a day apart, midnight
// included, which the low word alone does not show.
uint16_t ticksBetween(uint16_t earlier, uint16_t later);

// The moment (seconds since midnight) at which the tick count next moves on after `seconds`.
double nextTickSeconds(double seconds);

// The moment (seconds since midnight) at which the tick count will have moved on `ticks` times
// from its present value, or midnight (86400) if that comes first.
double tickStartSeconds(Machine& machine, uint16_t ticks);

// Sleeps until the tick count has moved on from its present value (for loops that wait on it).
void waitForNextTick(Machine& machine);

TimeOfDay timeOfDay(Machine& machine);  // INT 21h AH=2Ch

// The programmable interval timer's channel 2 and the speaker gate.
struct TimerState {
    uint16_t channel2Divisor = 0;
    bool divisorHighNext = false;
    uint8_t port61 = 0x30;
    bool toneOn = false;
};

// Port I/O for the programmable interval timer (40h..43h) and the speaker gate (61h).
void outPort(Machine& machine, uint16_t port, uint8_t value);
uint8_t inPort(const Machine& machine, uint16_t port);

}  // namespace platform
