// The key table shared by the front-ends: names and characters to BIOS character/scan pairs.
#include "frontends/common/keyNames.h"

#include <array>
#include <cctype>

#include "screen/cp437.h"

namespace {

// Turns key names and characters into BIOS character/scan pairs. keyByName tries the fixed table
// first, then function keys with a modifier, then Alt with one key, and last a single character,
// which goes through code page 437 to keyForCharacter and scanOf. modifierByName is a lookup of
// its own, from modifier names to shift status bits. All of it reads constant tables, so the calls
// may come in any order, and an unknown name gives nothing.
struct NamedKey {
    const char* name;
    uint8_t character, scan;
};

// Grey cursor keys arrive with character 0xE0, function keys with 0.
constexpr std::array<NamedKey, 31> namedKeys{{
    {"Enter", 13, 0x1C},      {"Esc", 27, 0x01},      {"Backspace", 8, 0x0E}, {"Tab", 9, 0x0F},
    {"Space", 32, 0x39},      {"Up", 0xE0, 0x48},     {"Down", 0xE0, 0x50},   {"Left", 0xE0, 0x4B},
    {"Right", 0xE0, 0x4D},    {"Home", 0xE0, 0x47},   {"End", 0xE0, 0x4F},    {"PgUp", 0xE0, 0x49},
    {"PgDn", 0xE0, 0x51},     {"Ins", 0xE0, 0x52},    {"Del", 0xE0, 0x53},    {"F1", 0, 0x3B},
    {"F2", 0, 0x3C},          {"F3", 0, 0x3D},        {"F4", 0, 0x3E},        {"F5", 0, 0x3F},
    {"F6", 0, 0x40},          {"F7", 0, 0x41},        {"F8", 0, 0x42},        {"F9", 0, 0x43},
    {"F10", 0, 0x44},         {"F11", 0, 0x85},       {"F12", 0, 0x86},       {"PageUp", 0xE0, 0x49},
    {"PageDown", 0xE0, 0x51}, {"Insert", 0xE0, 0x52}, {"Delete", 0xE0, 0x53},
}};

// Scan codes of the US keyboard by unshifted character.
constexpr const char* scanRow1 = "1234567890-=";  // 0x02..0x0D
// Within a row the scan code is the first key's code plus the position, so the order of the
// characters matters.
constexpr const char* scanRow2 = "qwertyuiop[]";  // 0x10..0x1B
constexpr const char* scanRow3 = "asdfghjkl;'`";  // 0x1E..0x29
constexpr const char* scanRow4 = "\\zxcvbnm,./";  // 0x2B..0x35
// Paired by position with shiftedTo: the two strings must stay equally long and in step.
constexpr const char* shiftedFrom = "!@#$%^&*()_+{}:\"~|<>?";
constexpr const char* shiftedTo = "1234567890-=[];'`\\,./";

// The scan code of the key that types `c`, shifted or not: 'A' becomes 'a', first in its row,
// 0x1E; '?' becomes '/', at position 10 of the last row, 0x2B + 10 = 0x35.
uint8_t scanOf(char c) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int i = 0; shiftedFrom[i] != 0; ++i)
        if (shiftedFrom[i] == c) c = shiftedTo[i];
    struct Row {
        const char* keys;
        uint8_t first;
    };
    for (Row row : {Row{scanRow1, 0x02}, Row{scanRow2, 0x10}, Row{scanRow3, 0x1E}, Row{scanRow4, 0x2B}})
        for (int i = 0; row.keys[i] != 0; ++i)
            if (row.keys[i] == c) return static_cast<uint8_t>(row.first + i);
    // The space bar is in none of the rows; 0 means that no key was found.
    return c == ' ' ? 0x39 : 0;
}

// A Ctrl or Alt name sets two bits, the one for its side and the one for either side.
struct NamedModifier {
    const char* name;
    uint16_t bits;
};
constexpr std::array<NamedModifier, 9> modifiers{{
    {"RightShift", platform::shift::rightShift},
    {"LeftShift", platform::shift::leftShift},
    {"RightCtrl", platform::shift::rightCtrl | platform::shift::anyCtrl},
    {"LeftCtrl", platform::shift::leftCtrl | platform::shift::anyCtrl},
    {"RightAlt", platform::shift::rightAlt | platform::shift::anyAlt},
    {"LeftAlt", platform::shift::leftAlt | platform::shift::anyAlt},
    {"CapsLock", platform::shift::capsLockHeld},
    {"NumLock", platform::shift::numLockHeld},
    {"ScrollLock", platform::shift::scrollLockHeld},
}};

// Shift, Ctrl or Alt with a function key: F1..F10 lie in runs of ten from `low`, F11 and F12
// in a pair from `high`.
struct ShiftedFunctionKeys {
    const char* prefix;
    // Shift+F3 is 0x54 + 2 = 0x56, and Alt+F12 is 0x8B + 1 = 0x8C.
    uint8_t low, high;
};
constexpr std::array<ShiftedFunctionKeys, 3> shiftedFunctionKeys{{
    {"Shift+F", 0x54, 0x87},
    {"Ctrl+F", 0x5E, 0x89},
    {"Alt+F", 0x68, 0x8B},
}};

std::optional<platform::Keystroke> shiftedFunctionKey(const std::string& name) {
    for (const ShiftedFunctionKeys& keys : shiftedFunctionKeys) {
        std::string prefix = keys.prefix;
        if (name.rfind(prefix, 0) != 0) continue;
        std::string digits = name.substr(prefix.size());
        // Leaves one or two digits without a leading zero, so std::stoi cannot throw and the
        // number is 1 to 99; "F0" and "F01" are refused.
        if (digits.empty() || digits.size() > 2 || digits[0] == '0' ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        int number = std::stoi(digits);
        if (number <= 10) return platform::Keystroke{0, static_cast<uint8_t>(keys.low + number - 1)};
        if (number <= 12) return platform::Keystroke{0, static_cast<uint8_t>(keys.high + number - 11)};
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

platform::Keystroke keyForCharacter(uint8_t code) {
    if (code < 0x80) return {code, scanOf(static_cast<char>(code))};
    return {code, 0};
}

std::optional<platform::Keystroke> keyByName(const std::string& name) {
    for (const NamedKey& key : namedKeys)
        if (name == key.name) return platform::Keystroke{key.character, key.scan};
    // Six characters at least, so that "Alt+F", which has five, goes on to the Alt branch as a
    // letter.
    if (name.size() >= 6 && name.find("+F") != std::string::npos) return shiftedFunctionKey(name);
    if (name.rfind("Alt+", 0) == 0 && name.size() == 5) {
        char c = name[4];
        // Alt+1 gives 0x78 and Alt+9 gives 0x80; '0', '-' and '=' carry on from there.
        if (c >= '1' && c <= '9') return platform::Keystroke{0, static_cast<uint8_t>(0x78 + c - '1')};
        if (c == '0') return platform::Keystroke{0, 0x81};
        if (c == '-') return platform::Keystroke{0, 0x82};
        if (c == '=') return platform::Keystroke{0, 0x83};
        // Alt with a letter keeps the letter's scan code but has character 0; Alt+X and Alt+x both
        // give 0x2D.
        if (std::isalpha(static_cast<unsigned char>(c))) return platform::Keystroke{0, scanOf(c)};
        return std::nullopt;
    }
    std::string codes;
    // The size is tested after the conversion, since one character may take several bytes in
    // UTF-8. Blanks and control characters are refused here; the space bar goes by the name
    // "Space".
    if (utf8ToCp437(name, codes) && codes.size() == 1 && static_cast<uint8_t>(codes[0]) > ' ')
        return keyForCharacter(static_cast<uint8_t>(codes[0]));
    return std::nullopt;
}

std::optional<uint16_t> modifierByName(const std::string& name) {
    for (const NamedModifier& modifier : modifiers)
        if (name == modifier.name) return modifier.bits;
    return std::nullopt;
}
