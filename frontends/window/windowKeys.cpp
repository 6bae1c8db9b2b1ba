// Translating SDL keyboard events into BIOS keystrokes and shift status.
#include "frontends/window/windowKeys.h"

#include <array>
#include <optional>
#include <string>

#include "frontends/common/keyNames.h"
#include "screen/cp437.h"

namespace {

using platform::Keystroke;
namespace shift = platform::shift;

// Keys that type no character, by key code.
struct NamedKey {
    SDL_Keycode code;
    const char* name;
};
constexpr std::array<NamedKey, 27> namedKeys{{
    {SDLK_RETURN, "Enter"},  {SDLK_KP_ENTER, "Enter"}, {SDLK_ESCAPE, "Esc"}, {SDLK_BACKSPACE, "Backspace"},
    {SDLK_TAB, "Tab"},       {SDLK_UP, "Up"},          {SDLK_DOWN, "Down"},  {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},   {SDLK_HOME, "Home"},      {SDLK_END, "End"},    {SDLK_PAGEUP, "PgUp"},
    {SDLK_PAGEDOWN, "PgDn"}, {SDLK_INSERT, "Ins"},     {SDLK_DELETE, "Del"}, {SDLK_F1, "F1"},
    {SDLK_F2, "F2"},         {SDLK_F3, "F3"},          {SDLK_F4, "F4"},      {SDLK_F5, "F5"},
    {SDLK_F6, "F6"},         {SDLK_F7, "F7"},          {SDLK_F8, "F8"},      {SDLK_F9, "F9"},
    {SDLK_F10, "F10"},       {SDLK_F11, "F11"},        {SDLK_F12, "F12"},
}};

// The keypad with Num Lock off: cursor keys with character 0 (the grey ones give 0xE0).
struct KeypadKey {
    SDL_Scancode key;
    uint8_t scan;
};
constexpr std::array<KeypadKey, 11> keypadKeys{{
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
}};

// The digit row by position, so that Alt+1 works whatever the layout puts on the key.
constexpr std::array<SDL_Scancode, 12> digitRow{
    {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4, SDL_SCANCODE_5, SDL_SCANCODE_6, SDL_SCANCODE_7,
     SDL_SCANCODE_8, SDL_SCANCODE_9, SDL_SCANCODE_0, SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS}};
constexpr const char* digitRowKeys = "1234567890-=";

// Modifier and lock keys by position, and the shift bits they hold.
struct ModifierKey {
    SDL_Scancode key;
    uint16_t bits;
};
constexpr std::array<ModifierKey, 9> modifierKeys{{
    {SDL_SCANCODE_LSHIFT, shift::leftShift},
    {SDL_SCANCODE_RSHIFT, shift::rightShift},
    {SDL_SCANCODE_LCTRL, shift::leftCtrl},
    {SDL_SCANCODE_RCTRL, shift::rightCtrl},
    {SDL_SCANCODE_LALT, shift::leftAlt},
    {SDL_SCANCODE_RALT, shift::rightAlt},
    {SDL_SCANCODE_CAPSLOCK, shift::capsLockHeld},
    {SDL_SCANCODE_NUMLOCKCLEAR, shift::numLockHeld},
    {SDL_SCANCODE_SCROLLLOCK, shift::scrollLockHeld},
}};

void add(std::vector<Keystroke>& keys, const std::string& name) {
    if (std::optional<Keystroke> key = keyByName(name)) keys.push_back(*key);
}

// Function keys take their shifted BIOS codes; Alt before Ctrl before Shift, as the BIOS does.
std::string withModifiers(const std::string& name, uint16_t mod) {
    if (name[0] != 'F' || name.size() < 2) return name;
    if (mod & KMOD_ALT) return "Alt+" + name;
    if (mod & KMOD_CTRL) return "Ctrl+" + name;
    if (mod & KMOD_SHIFT) return "Shift+" + name;
    return name;
}

}  // namespace

void WindowKeys::noteModifier(const SDL_KeyboardEvent& key) {
    for (const ModifierKey& modifier : modifierKeys)
        if (modifier.key == key.keysym.scancode) {
            if (key.state == SDL_PRESSED) {
                heldKeys |= modifier.bits;
            } else {
                heldKeys &= static_cast<uint16_t>(~modifier.bits);
            }
        }
    uint16_t mod = key.keysym.mod;
    lockStates =
        static_cast<uint16_t>(((mod & KMOD_CAPS) ? shift::capsLockOn : 0) | ((mod & KMOD_NUM) ? shift::numLockOn : 0) |
                              ((mod & KMOD_SCROLL) ? shift::scrollLockOn : 0));
}

uint16_t WindowKeys::heldModifiers() const {
    uint16_t bits = heldKeys | lockStates;
    if (heldKeys & (shift::leftCtrl | shift::rightCtrl)) bits |= shift::anyCtrl;
    if (heldKeys & (shift::leftAlt | shift::rightAlt)) bits |= shift::anyAlt;
    return bits;
}

void WindowKeys::keyDown(const SDL_KeyboardEvent& key, std::vector<Keystroke>& keys) {
    swallowText = false;
    SDL_Keycode code = key.keysym.sym;
    uint16_t mod = key.keysym.mod;
    for (const NamedKey& named : namedKeys)
        if (named.code == code) {
            add(keys, withModifiers(named.name, mod));
            return;
        }
    if ((mod & KMOD_NUM) == 0)
        for (const KeypadKey& keypad : keypadKeys)
            if (keypad.key == key.keysym.scancode) {
                keys.push_back({0, keypad.scan});
                return;
            }
    bool letter = code >= SDLK_a && code <= SDLK_z;
    if (mod & KMOD_ALT) {
        swallowText = true;
        if (letter) add(keys, std::string("Alt+") + static_cast<char>(code));
        for (size_t i = 0; i < digitRow.size(); ++i)
            if (digitRow[i] == key.keysym.scancode) add(keys, std::string("Alt+") + digitRowKeys[i]);
        return;
    }
    if (mod & KMOD_CTRL) {
        swallowText = true;
        if (letter)
            keys.push_back({static_cast<uint8_t>(code - SDLK_a + 1), keyForCharacter(static_cast<uint8_t>(code)).scan});
    }
}

void WindowKeys::handle(const SDL_Event& event, std::vector<Keystroke>& keys) {
    switch (event.type) {
    case SDL_KEYDOWN:
        noteModifier(event.key);
        keyDown(event.key, keys);
        break;
    case SDL_KEYUP: noteModifier(event.key); break;
    case SDL_TEXTINPUT: {
        if (swallowText) {
            swallowText = false;
            break;
        }
        std::string codes;
        if (!utf8ToCp437(event.text.text, codes)) break;
        for (char code : codes)
            if (static_cast<uint8_t>(code) >= ' ') keys.push_back(keyForCharacter(static_cast<uint8_t>(code)));
        break;
    }
    case SDL_WINDOWEVENT:
        // Keys released while another window has the focus are never reported as released.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) heldKeys = 0;
        break;
    default: break;
    }
}
