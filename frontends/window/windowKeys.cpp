// Translating SDL keyboard events into BIOS keystrokes and shift status: which SDL key is which
// PC key; the rules themselves are the PC keyboard's (pcKeyboard).
#include "frontends/window/windowKeys.h"

#include <array>
#include <string>

namespace {

using platform::Keystroke;

// Keys that type no character, by key code.
struct NamedKey {
    SDL_Keycode code;
    const char* name;
};
// Matched by key code, so the layout decides which key it is. The keypad's digits have codes of
// their own and match nothing here; they are found by position below.
constexpr std::array<NamedKey, 27> namedKeys{{
    {SDLK_RETURN, "Enter"},  {SDLK_KP_ENTER, "Enter"}, {SDLK_ESCAPE, "Esc"}, {SDLK_BACKSPACE, "Backspace"},
    {SDLK_TAB, "Tab"},       {SDLK_UP, "Up"},          {SDLK_DOWN, "Down"},  {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},   {SDLK_HOME, "Home"},      {SDLK_END, "End"},    {SDLK_PAGEUP, "PgUp"},
    {SDLK_PAGEDOWN, "PgDn"}, {SDLK_INSERT, "Ins"},     {SDLK_DELETE, "Del"}, {SDLK_F1, "F1"},
    {SDLK_F2, "F2"},         {SDLK_F3, "F3"},          {SDLK_F4, "F4"},      {SDLK_F5, "F5"},
    {SDLK_F6, "F6"},         {SDLK_F7, "F7"},          {SDLK_F8, "F8"},      {SDLK_F9, "F9"},
    {SDLK_F10, "F10"},       {SDLK_F11, "F11"},        {SDLK_F12, "F12"},
}};

// The keypad's 7 8 9 4 5 6 1 2 3 0 . by position.
constexpr std::array<SDL_Scancode, 11> keypadKeys{
    {SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_9, SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_6,
     SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_PERIOD}};

// The digit row's 1 2 3 4 5 6 7 8 9 0 - = by position.
constexpr std::array<SDL_Scancode, 12> digitRow{
    {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4, SDL_SCANCODE_5, SDL_SCANCODE_6, SDL_SCANCODE_7,
     SDL_SCANCODE_8, SDL_SCANCODE_9, SDL_SCANCODE_0, SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS}};

// Modifier and lock keys by position.
struct ModifierPosition {
    SDL_Scancode key;
    ModifierKey modifier;
};
constexpr std::array<ModifierPosition, 9> modifierKeys{{
    {SDL_SCANCODE_LSHIFT, ModifierKey::leftShift},
    {SDL_SCANCODE_RSHIFT, ModifierKey::rightShift},
    {SDL_SCANCODE_LCTRL, ModifierKey::leftCtrl},
    {SDL_SCANCODE_RCTRL, ModifierKey::rightCtrl},
    {SDL_SCANCODE_LALT, ModifierKey::leftAlt},
    {SDL_SCANCODE_RALT, ModifierKey::rightAlt},
    {SDL_SCANCODE_CAPSLOCK, ModifierKey::capsLock},
    {SDL_SCANCODE_NUMLOCKCLEAR, ModifierKey::numLock},
    {SDL_SCANCODE_SCROLLLOCK, ModifierKey::scrollLock},
}};

}  // namespace

void WindowKeys::noteModifier(const SDL_KeyboardEvent& key) {
    for (const ModifierPosition& position : modifierKeys)
        if (position.key == key.keysym.scancode) held.note(position.modifier, key.state == SDL_PRESSED);
    // The locks come from the state SDL sends with the event, not from counting presses, so one
    // toggled while another window had the focus is right again at the next key event.
    uint16_t mod = key.keysym.mod;
    held.setLocks((mod & KMOD_CAPS) != 0, (mod & KMOD_NUM) != 0, (mod & KMOD_SCROLL) != 0);
}

uint16_t WindowKeys::heldModifiers() const {
    return held.bits();
}

// Describes the key in every way that fits (name, keypad place, digit-row place, letter) and
// leaves the choice to pressKey. Repeats are not filtered out, so a key held down goes on typing.
void WindowKeys::keyDown(const SDL_KeyboardEvent& key, std::vector<Keystroke>& keys) {
    PressedKey pressed;
    SDL_Keycode code = key.keysym.sym;
    uint16_t mod = key.keysym.mod;
    for (const NamedKey& named : namedKeys)
        if (named.code == code) pressed.name = named.name;
    for (size_t i = 0; i < keypadKeys.size(); ++i)
        if (keypadKeys[i] == key.keysym.scancode) pressed.keypadIndex = static_cast<int>(i);
    // By position, because some layouts put other characters on this row: the key at 1 gives index
    // 0, the key at 0 gives 9, whatever they type.
    for (size_t i = 0; i < digitRow.size(); ++i)
        if (digitRow[i] == key.keysym.scancode) pressed.digitRowIndex = static_cast<int>(i);
    // SDL's codes for letters are their lower-case ASCII values, with or without Shift, so the
    // cast gives 'a' to 'z'.
    if (code >= SDLK_a && code <= SDLK_z) pressed.letter = static_cast<char>(code);
    pressed.shift = (mod & KMOD_SHIFT) != 0;
    pressed.ctrl = (mod & KMOD_CTRL) != 0;
    pressed.alt = (mod & KMOD_ALT) != 0;
    pressed.numLock = (mod & KMOD_NUM) != 0;
    // Set anew at each press, before the text event of that press arrives: a key that is delivered
    // here but sends no text cannot swallow the text of the next key.
    swallowText = pressKey(pressed, keys);
}

void WindowKeys::handle(const SDL_Event& event, std::vector<Keystroke>& keys) {
    switch (event.type) {
    case SDL_KEYDOWN:
        noteModifier(event.key);
        keyDown(event.key, keys);
        break;
    case SDL_KEYUP: noteModifier(event.key); break;
    case SDL_TEXTINPUT:
        if (swallowText) {
            // One press swallows one text event at most; text that follows without a key press, as
            // from an input method, is typed.
            swallowText = false;
            break;
        }
        typeText(event.text.text, keys);
        break;
    case SDL_WINDOWEVENT:
        // Keys let go while another window has the focus send no release here; without this a
        // Shift held while switching away would stay held.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) held.releaseAll();
        break;
    default: break;
    }
}
