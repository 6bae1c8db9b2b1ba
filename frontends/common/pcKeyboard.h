// The PC keyboard's rules for front-ends whose keys come from a keyboard layout (the window, the
// web page): which keystrokes a key pressed with its modifiers types, and the shift status of the
// modifier keys held. Each front-end says only which key of its device is which.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/keyboard.h"

// A key pressed, as the front-end's device names it.
struct PressedKey {
    std::string name;        // the key table's name of a key that types no character ("Enter", "F5", "Up", …)
    int keypadIndex = -1;    // the keypad's 7 8 9 4 5 6 1 2 3 0 . by position, 0..10
    char letter = 0;         // 'a'..'z': the letter key by position
    int digitRowIndex = -1;  // the digit row's 1 2 3 4 5 6 7 8 9 0 - = by position, 0..11
    bool shift = false, ctrl = false, alt = false, numLock = false;
};

// Appends the keystrokes the key types. True when the key was delivered in full, so that the
// text the device reports for it must not be typed as well (Alt+letter, Ctrl+letter).
bool pressKey(const PressedKey& key, std::vector<platform::Keystroke>& keys);

// Characters typed, as the keyboard layout gives them (UTF-8): each printable code page 437
// character is a keystroke.
void typeText(const std::string& utf8, std::vector<platform::Keystroke>& keys);

enum class ModifierKey : uint8_t {
    leftShift,
    rightShift,
    leftCtrl,
    rightCtrl,
    leftAlt,
    rightAlt,
    capsLock,
    numLock,
    scrollLock
};

// The modifier and lock keys held, and the locks switched on, as the extended shift status.
class HeldModifiers {
public:
    void note(ModifierKey key, bool down);
    void setLocks(bool capsLock, bool numLock, bool scrollLock);
    // Keys released while another window has the focus are never reported as released.
    void releaseAll() { heldKeys = 0; }
    uint16_t bits() const;

private:
    uint16_t heldKeys = 0;    // shift bits of the modifier and lock keys held down
    uint16_t lockStates = 0;  // shift bits of the locks switched on
};
