// The PC keyboard's rules: keys with modifiers to BIOS character/scan pairs, the shift status.
#include "frontends/common/pcKeyboard.h"

#include <array>
#include <optional>

#include "frontends/common/keyNames.h"
#include "screen/cp437.h"

namespace {

using platform::Keystroke;
namespace shift = platform::shift;

// The keypad with Num Lock off: cursor keys with character 0 (the grey ones give 0xE0).
constexpr std::array<uint8_t, 11> keypadScans{0x47, 0x48, 0x49, 0x4B, 0x4C, 0x4D, 0x4F, 0x50, 0x51, 0x52, 0x53};

// The digit row by position, so that Alt+1 works whatever the layout puts on the key.
constexpr const char* digitRowKeys = "1234567890-=";

constexpr std::array<uint16_t, 9> modifierBits{
    shift::leftShift, shift::rightShift,   shift::leftCtrl,    shift::rightCtrl,      shift::leftAlt,
    shift::rightAlt,  shift::capsLockHeld, shift::numLockHeld, shift::scrollLockHeld,
};

void add(std::vector<Keystroke>& keys, const std::string& name) {
    if (std::optional<Keystroke> key = keyByName(name)) keys.push_back(*key);
}

// Function keys take their shifted BIOS codes; Alt before Ctrl before Shift, as the BIOS does.
std::string withModifiers(const std::string& name, const PressedKey& key) {
    if (name[0] != 'F' || name.size() < 2) return name;
    if (key.alt) return "Alt+" + name;
    if (key.ctrl) return "Ctrl+" + name;
    if (key.shift) return "Shift+" + name;
    return name;
}

}  // namespace

bool pressKey(const PressedKey& key, std::vector<Keystroke>& keys) {
    if (!key.name.empty()) {
        add(keys, withModifiers(key.name, key));
        return false;
    }
    if (!key.numLock && key.keypadIndex >= 0 && key.keypadIndex < static_cast<int>(keypadScans.size())) {
        keys.push_back({0, keypadScans[static_cast<size_t>(key.keypadIndex)]});
        return false;
    }
    bool letter = key.letter >= 'a' && key.letter <= 'z';
    if (key.alt) {
        if (letter) add(keys, std::string("Alt+") + key.letter);
        if (key.digitRowIndex >= 0 && key.digitRowIndex < 12)
            add(keys, std::string("Alt+") + digitRowKeys[key.digitRowIndex]);
        return true;
    }
    if (key.ctrl) {
        if (letter)
            keys.push_back(
                {static_cast<uint8_t>(key.letter - 'a' + 1), keyForCharacter(static_cast<uint8_t>(key.letter)).scan});
        return true;
    }
    return false;
}

void typeText(const std::string& utf8, std::vector<Keystroke>& keys) {
    std::string codes;
    if (!utf8ToCp437(utf8, codes)) return;
    for (char code : codes)
        if (static_cast<uint8_t>(code) >= ' ') keys.push_back(keyForCharacter(static_cast<uint8_t>(code)));
}

void HeldModifiers::note(ModifierKey key, bool down) {
    uint16_t bits = modifierBits[static_cast<size_t>(key)];
    heldKeys = down ? static_cast<uint16_t>(heldKeys | bits) : static_cast<uint16_t>(heldKeys & ~bits);
}

void HeldModifiers::setLocks(bool capsLock, bool numLock, bool scrollLock) {
    lockStates = static_cast<uint16_t>((capsLock ? shift::capsLockOn : 0) | (numLock ? shift::numLockOn : 0) |
                                       (scrollLock ? shift::scrollLockOn : 0));
}

uint16_t HeldModifiers::bits() const {
    uint16_t bits = heldKeys | lockStates;
    if (heldKeys & (shift::leftCtrl | shift::rightCtrl)) bits |= shift::anyCtrl;
    if (heldKeys & (shift::leftAlt | shift::rightAlt)) bits |= shift::anyAlt;
    return bits;
}
