// Keys by name, as key scripts and front-ends give them: the BIOS character/scan pair of each.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/keyboard.h"

// "Enter", "F12", "Alt+X", "Shift+F3", "Up", a single printable character, …; nothing when
// unknown.
std::optional<platform::Keystroke> keyByName(const std::string& name);

// The key that types one code page 437 character on a US keyboard (scan 0 for characters
// that have no key of their own).
platform::Keystroke keyForCharacter(uint8_t cp437Code);

// "RightShift", "CapsLock", … as the bits of the extended shift status they set while held.
std::optional<uint16_t> modifierByName(const std::string& name);
