// The keyboard BIOS: the 15-key buffer, reading, checking and storing keys, the shift status.
#include "platform/keyboard.h"

#include <array>
#include <cfloat>

#include "platform/machine.h"
#include "platform/runtime.h"
#include "platform/runtimeInternal.h"

namespace platform {

namespace {

struct KeyboardState {
    std::array<Keystroke, keyboardBufferSize> buffer{};
    int head = 0, count = 0;
    uint16_t heldModifiers = 0;
};
KeyboardState keyboard;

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
    (void)result;
}

}  // namespace

void resetKeyboard() { keyboard = KeyboardState(); }

int keysWaiting() { return keyboard.count; }

bool storeKey(uint8_t scan, uint8_t character) {
    if (keyboard.count == keyboardBufferSize) return false;
    keyboard.buffer[static_cast<size_t>((keyboard.head + keyboard.count) % keyboardBufferSize)] =
        {character, scan};
    ++keyboard.count;
    return true;
}

bool checkExtendedKey() {
    checkFloatingPoint();
    if (keyboard.count == 0 && !inputEnded) waitOnHost(true);
    return keyboard.count > 0 || inputEnded;
}

Keystroke readExtendedKey() {
    if (simulation.faultAtFirstKeyRead != FloatingFault::none) {
        FloatingFault fault = simulation.faultAtFirstKeyRead;
        simulation.faultAtFirstKeyRead = FloatingFault::none;
        produceFloatingFault(fault);
    }
    checkFloatingPoint();
    while (keyboard.count == 0) {
        if (inputEnded) {
            keyWantedAfterInputEnded();
            return endOfInputKey;
        }
        waitOnHost(true);
    }
    Keystroke key = keyboard.buffer[static_cast<size_t>(keyboard.head)];
    keyboard.head = (keyboard.head + 1) % keyboardBufferSize;
    --keyboard.count;
    return key;
}

uint16_t extendedShiftStatus() { return keyboard.heldModifiers; }

void setHeldModifiers(uint16_t bits) { keyboard.heldModifiers = bits; }

}  // namespace platform
