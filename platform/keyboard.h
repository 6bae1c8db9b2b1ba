// The keyboard BIOS: a buffer of 15 keystrokes, read and check of extended keystrokes, storing a
// keystroke, and the extended shift status of the held modifier keys.
#pragma once
#include <array>
#include <cstdint>

namespace platform {

class Machine;

struct Keystroke {
    uint8_t character = 0;
    uint8_t scan = 0;
};

// Bits of the extended shift status (INT 16h AH=12h): AL in bits 0..7, AH in bits 8..15.
namespace shift {
constexpr uint16_t rightShift = 0x0001;
constexpr uint16_t leftShift = 0x0002;
constexpr uint16_t anyCtrl = 0x0004;
constexpr uint16_t anyAlt = 0x0008;
constexpr uint16_t scrollLockOn = 0x0010;
constexpr uint16_t numLockOn = 0x0020;
constexpr uint16_t capsLockOn = 0x0040;
constexpr uint16_t leftCtrl = 0x0100;
constexpr uint16_t leftAlt = 0x0200;
constexpr uint16_t rightCtrl = 0x0400;
constexpr uint16_t rightAlt = 0x0800;
constexpr uint16_t scrollLockHeld = 0x1000;
constexpr uint16_t numLockHeld = 0x2000;
constexpr uint16_t capsLockHeld = 0x4000;
constexpr uint16_t sysReqHeld = 0x8000;
}  // namespace shift

constexpr int keyboardBufferSize = 15;

struct KeyboardState {
    std::array<Keystroke, keyboardBufferSize> buffer{};
    std::array<bool, keyboardBufferSize> storedByProgram{};
    int head = 0, count = 0;
    int countStoredByProgram = 0;
    uint16_t heldModifiers = 0;
};

// INT 16h services. readExtendedKey waits for a key (AH=10h); checkExtendedKey tells whether one
// waits without taking it (AH=11h), letting the host sleep first when none does: until the next
// input or until the tick count has moved on `idleTicks` times, the ticks in which the caller
// has nothing to do (0: nothing until input). storeKey puts one at the end of the buffer and is
// refused when full (AH=05h).
Keystroke readExtendedKey(Machine& machine);
bool checkExtendedKey(Machine& machine, uint16_t idleTicks = 1);
bool storeKey(Machine& machine, uint8_t scan, uint8_t character);
uint16_t extendedShiftStatus(const Machine& machine);

// Front-ends report the modifier keys held at this moment (the bits above).
void setHeldModifiers(Machine& machine, uint16_t bits);

}  // namespace platform
