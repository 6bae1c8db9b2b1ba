// The browser's names of the PC keyboard's keys.
#include "frontends/web/webKeys.h"

#include <array>

namespace {

// Keys that type no character, by the browser's key name.
struct NamedKey {
    const char* browserName;
    const char* name;
};
constexpr std::array<NamedKey, 26> namedKeys{{
    {"Enter", "Enter"},
    {"Escape", "Esc"},
    {"Backspace", "Backspace"},
    {"Tab", "Tab"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"Home", "Home"},
    {"End", "End"},
    {"PageUp", "PgUp"},
    {"PageDown", "PgDn"},
    {"Insert", "Ins"},
    {"Delete", "Del"},
    {"F1", "F1"},
    {"F2", "F2"},
    {"F3", "F3"},
    {"F4", "F4"},
    {"F5", "F5"},
    {"F6", "F6"},
    {"F7", "F7"},
    {"F8", "F8"},
    {"F9", "F9"},
    {"F10", "F10"},
    {"F11", "F11"},
    {"F12", "F12"},
}};

// The keypad's 7 8 9 4 5 6 1 2 3 0 . and the digit row's 1 2 3 4 5 6 7 8 9 0 - =, by position.
constexpr std::array<const char*, 11> keypadCodes{"Numpad7", "Numpad8", "Numpad9", "Numpad4", "Numpad5",      "Numpad6",
                                                  "Numpad1", "Numpad2", "Numpad3", "Numpad0", "NumpadDecimal"};
constexpr std::array<const char*, 12> digitRowCodes{"Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6",
                                                    "Digit7", "Digit8", "Digit9", "Digit0", "Minus",  "Equal"};

struct ModifierCode {
    const char* code;
    ModifierKey modifier;
};
constexpr std::array<ModifierCode, 9> modifierCodes{{
    {"ShiftLeft", ModifierKey::leftShift},
    {"ShiftRight", ModifierKey::rightShift},
    {"ControlLeft", ModifierKey::leftCtrl},
    {"ControlRight", ModifierKey::rightCtrl},
    {"AltLeft", ModifierKey::leftAlt},
    {"AltRight", ModifierKey::rightAlt},
    {"CapsLock", ModifierKey::capsLock},
    {"NumLock", ModifierKey::numLock},
    {"ScrollLock", ModifierKey::scrollLock},
}};

// One character, as a key event's name gives the text it types ("a", "€"); not "Enter".
bool isOneCharacter(const std::string& key) {
    if (key.empty()) return false;
    size_t length = 1;
    auto first = static_cast<unsigned char>(key[0]);
    if (first >= 0xF0) {
        length = 4;
    } else if (first >= 0xE0) {
        length = 3;
    } else if (first >= 0xC0) {
        length = 2;
    }
    return key.size() == length;
}

}  // namespace

void WebKeys::noteModifier(const std::string& code, int modifiers, bool down) {
    for (const ModifierCode& modifier : modifierCodes)
        if (code == modifier.code) held.note(modifier.modifier, down);
    held.setLocks((modifiers & pageModifier::capsLock) != 0, (modifiers & pageModifier::numLock) != 0,
                  (modifiers & pageModifier::scrollLock) != 0);
}

void WebKeys::keyUp(const std::string& code, int modifiers) {
    noteModifier(code, modifiers, false);
}

bool WebKeys::keyDown(const std::string& key, const std::string& code, int modifiers,
                      std::vector<platform::Keystroke>& keys) {
    noteModifier(code, modifiers, true);
    // Alt alone would take the focus to the browser's menu.
    if (key == "Alt") return true;
    PressedKey pressed;
    pressed.shift = (modifiers & pageModifier::shift) != 0;
    pressed.ctrl = (modifiers & pageModifier::ctrl) != 0;
    pressed.alt = (modifiers & pageModifier::alt) != 0;
    pressed.numLock = (modifiers & pageModifier::numLock) != 0;
    for (size_t i = 0; i < keypadCodes.size(); ++i)
        if (code == keypadCodes[i]) pressed.keypadIndex = static_cast<int>(i);
    // A keypad key with Num Lock off is named as a cursor key by the browser; it is the keypad's.
    if (pressed.keypadIndex < 0 || pressed.numLock)
        for (const NamedKey& named : namedKeys)
            if (key == named.browserName) pressed.name = named.name;
    for (size_t i = 0; i < digitRowCodes.size(); ++i)
        if (code == digitRowCodes[i]) pressed.digitRowIndex = static_cast<int>(i);
    if (code.size() == 4 && code.rfind("Key", 0) == 0 && code[3] >= 'A' && code[3] <= 'Z')
        pressed.letter = static_cast<char>(code[3] - 'A' + 'a');
    // The system's own shortcuts (Command on a Mac) stay the browser's.
    if ((modifiers & pageModifier::meta) != 0) return false;
    size_t before = keys.size();
    bool delivered = pressKey(pressed, keys);
    if (pressed.alt) return true;
    if (!delivered && pressed.name.empty() && keys.size() == before && isOneCharacter(key)) typeText(key, keys);
    return keys.size() > before;
}
