// The keyboard BIOS: the 15-key buffer, reading, checking and storing keys, the shift status.
#include "platform/keyboard.h"

#include <array>
#include <cfloat>
#include <cmath>

#include "platform/host.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "platform/runtimeInternal.h"
#include "platform/timer.h"

namespace platform {

namespace {

// What the exit procedure's key wait reads once input has ended.
constexpr Keystroke endOfInputKey{0x1B, 0x01};

// A genuine floating-point fault of the asked kind, for testing every way out.
void produceFloatingFault(FloatingFault fault) {
    volatile long double large = LDBL_MAX, zero = 0.0L, one = 1.0L;
    volatile long double result = 0;
    switch (fault) {
    case FloatingFault::overflow: result = large * large; break;
    case FloatingFault::invalid: result = zero / zero; break;
    case FloatingFault::divide: result = one / zero; break;
    case FloatingFault::none: break;
    }
#if defined(__wasm__)
    long double shown = result;
    if (std::isnan(shown)) {
        noteFloatingFault(FloatingFault::invalid);
    } else if (std::isinf(shown)) {
        noteFloatingFault(fault == FloatingFault::divide ? FloatingFault::divide : FloatingFault::overflow);
    }
#else
    (void)result;
#endif
}

}  // namespace

bool storeKey(Machine& machine, uint8_t scan, uint8_t character) {
    KeyboardState& keyboard = machine.keyboard;
    const bool insideHostWait = machine.run.insideHostWait;
    if (keyboard.count == keyboardBufferSize) return false;
    auto slot = static_cast<size_t>((keyboard.head + keyboard.count) % keyboardBufferSize);
    keyboard.buffer[slot] = {character, scan};
    keyboard.storedByProgram[slot] = !insideHostWait;
    if (!insideHostWait) ++keyboard.countStoredByProgram;
    ++keyboard.count;
    return true;
}

// A program that stores keys for itself (the lone-modifier key of a held Shift or lock key)
// would otherwise spin without ever letting the host run: such keys are answered only after
// the host has had one wait, so they come at most once per input or tick.
bool checkExtendedKey(Machine& machine, uint16_t idleTicks) {
    const KeyboardState& keyboard = machine.keyboard;
    checkFloatingPoint();
    if (keyboard.count == keyboard.countStoredByProgram && !machine.run.inputEnded) {
        waitOnHost(machine, true, idleTicks == 0 ? wakeNever : tickStartSeconds(machine, idleTicks));
    }
    return keyboard.count > 0 || machine.run.inputEnded;
}

Keystroke readExtendedKey(Machine& machine) {
    KeyboardState& keyboard = machine.keyboard;
    Simulation& simulation = machine.simulation;
    if (simulation.faultAtFirstKeyRead != FloatingFault::none) {
        FloatingFault fault = simulation.faultAtFirstKeyRead;
        simulation.faultAtFirstKeyRead = FloatingFault::none;
        produceFloatingFault(fault);
    }
    checkFloatingPoint();
    while (keyboard.count == 0) {
        if (machine.run.inputEnded) {
            keyWantedAfterInputEnded(machine);
            return endOfInputKey;
        }
        waitOnHost(machine, true, wakeNever);
    }
    Keystroke key = keyboard.buffer[static_cast<size_t>(keyboard.head)];
    if (keyboard.storedByProgram[static_cast<size_t>(keyboard.head)]) --keyboard.countStoredByProgram;
    keyboard.head = (keyboard.head + 1) % keyboardBufferSize;
    --keyboard.count;
    return key;
}

uint16_t extendedShiftStatus(const Machine& machine) {
    return machine.keyboard.heldModifiers;
}

void setHeldModifiers(Machine& machine, uint16_t bits) {
    machine.keyboard.heldModifiers = bits;
}

}  // namespace platform
