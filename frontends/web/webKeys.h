// The page's keyboard: the browser's key events (KeyboardEvent key and code) to BIOS
// character/scan pairs and the held modifiers, by the PC keyboard's rules that the window shares.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frontends/common/pcKeyboard.h"
#include "platform/keyboard.h"

// What the page tells of the modifiers with each event.
namespace pageModifier {
constexpr int shift = 1, ctrl = 2, alt = 4, numLock = 8, capsLock = 16, scrollLock = 32, meta = 64;
}

class WebKeys {
public:
    // One key pressed; the keys it types are appended to `keys`. True when the key belongs to
    // the program, so that the browser must not act on it.
    bool keyDown(const std::string& key, const std::string& code, int modifiers,
                 std::vector<platform::Keystroke>& keys);
    void keyUp(const std::string& code, int modifiers);
    // The page lost the focus: keys released elsewhere are never reported as released.
    void focusLost() { held.releaseAll(); }
    uint16_t heldModifiers() const { return held.bits(); }

private:
    void noteModifier(const std::string& code, int modifiers, bool down);

    HeldModifiers held;
};
