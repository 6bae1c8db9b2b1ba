// The one interface a front-end offers the machine: show the frame, bring input, tell the time,
// sound the speaker. The machine talks to exactly one host; the program's screens never see it.
#pragma once
#include <cstdint>
#include <limits>

namespace platform {

struct Video;
struct ScreenDescription;
class Machine;

// A wait that only input ends.
constexpr double wakeNever = std::numeric_limits<double>::infinity();

// What woke a host up from waitForInput.
enum class Wake : uint8_t {
    input,        // a key was stored in the keyboard buffer or the held modifiers changed
    tick,         // the tick count moved on
    ended,        // no more input will ever come (a script ran out, the window was closed)
    interrupted,  // the program is to end now (a signal): keys not yet read are not read
};

class Host {
public:
    virtual ~Host() = default;

    // Shows the current frame, with the program's description of what it shows. Called only when
    // something changed and the program is about to wait, so one keystroke costs one presentation.
    virtual void present(const Video& video, const ScreenDescription& description) = 0;

    // Blocks until input arrives (when `acceptKeys`) or until the moment `wakeAt` has come:
    // seconds since local midnight at which a tick begins (86400: the next midnight), or
    // `wakeNever` when only input can change anything. Until then the program has nothing to
    // draw, so a host with a real clock sleeps; a host with a virtual clock may instead move it
    // on by one tick per wait. It must not return at once without reason (that would be busy
    // waiting).
    // Keys are delivered by calling platform::storeKey(machine, …); held modifiers by
    // setHeldModifiers(machine, …).
    virtual Wake waitForInput(Machine& machine, bool acceptKeys, double wakeAt) = 0;

    // Seconds since local midnight, with fractions: the source of the tick count and the clock.
    virtual double secondsSinceMidnight() = 0;

    // The speaker: a square wave of `hertz` while `on`.
    virtual void setTone(bool on, double hertz) = 0;

    // Start-up questions the machine answers from its host.
    virtual bool hasColourDisplay() { return true; }
    virtual uint8_t dosMajorVersion() { return 7; }
    virtual uint8_t dosMinorVersion() { return 10; }

    // Called once, when the program asks for a key and input has ended: the program is then as
    // the last input left it.
    virtual void inputExhausted() {}

    // Called once the program has ended (after the exit procedure), with the exit status.
    virtual void programEnded(int /*status*/) {}
};

}  // namespace platform
