// The window's keyboard: SDL key and text events to BIOS character/scan pairs, and the
// modifier keys held at each moment (for the rule that a held right-hand modifier is a key), by
// the PC keyboard's rules that the web page shares.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "frontends/common/pcKeyboard.h"
#include "platform/keyboard.h"

class WindowKeys {
public:
    // One event; the keys it types are appended to `keys`. Characters come from text events,
    // so they arrive as the keyboard layout types them; keys that type nothing (Enter, F1,
    // arrows, Alt+letter, …) from key events.
    void handle(const SDL_Event& event, std::vector<platform::Keystroke>& keys);

    // The extended shift status of the keys held now (platform::shift bits).
    uint16_t heldModifiers() const;

private:
    void keyDown(const SDL_KeyboardEvent& key, std::vector<platform::Keystroke>& keys);
    void noteModifier(const SDL_KeyboardEvent& key);

    bool swallowText = false;  // the key just pressed was delivered already: not its text too
    HeldModifiers held;
};
