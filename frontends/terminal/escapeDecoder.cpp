// Decoding terminal input: one sequence at a time from the front of the held bytes.
#include "frontends/terminal/escapeDecoder.h"

#include <array>
#include <cctype>
#include <optional>

#include "frontends/common/keyNames.h"
#include "screen/cp437.h"

namespace {

using platform::Keystroke;

constexpr char escape = 0x1B;
// A sequence still open after this many bytes never ends: it is dropped.
constexpr size_t longestSequence = 32;

enum class Outcome { key, skip, more, view };
struct Parsed {
    Outcome outcome;
    size_t length = 0;
    Keystroke key{};
    ViewStep step{};  // of a view key
};

Parsed skip(size_t length) {
    return {Outcome::skip, length};
}
Parsed more() {
    return {Outcome::more};
}
Parsed keyOf(size_t length, const std::string& name) {
    std::optional<Keystroke> key = keyByName(name);
    return key ? Parsed{Outcome::key, length, *key} : skip(length);
}

// Alt with a printable key, two bytes "ESC key": letters and digits as the key table has them,
// other keys with the scan code of their key.
Parsed altKey(char c) {
    auto code = static_cast<unsigned char>(c);
    if (std::isalnum(code) || c == '-' || c == '=') return keyOf(2, std::string("Alt+") + c);
    uint8_t scan = keyForCharacter(code).scan;
    return scan != 0 ? Parsed{Outcome::key, 2, Keystroke{0, scan}} : keyOf(1, "Esc");
}

// VT220 keys "ESC [ n ~" by their number n.
struct NumberedKey {
    int number;
    const char* name;
};
constexpr std::array<NumberedKey, 20> numberedKeys{{
    {1, "Home"}, {2, "Ins"}, {3, "Del"}, {4, "End"},  {5, "PgUp"}, {6, "PgDn"}, {7, "Home"},
    {8, "End"},  {11, "F1"}, {12, "F2"}, {13, "F3"},  {14, "F4"},  {15, "F5"},  {17, "F6"},
    {18, "F7"},  {19, "F8"}, {20, "F9"}, {21, "F10"}, {23, "F11"}, {24, "F12"},
}};

// Keys "ESC [ x" and "ESC O x" by their final letter x.
struct LetterKey {
    char letter;
    const char* name;
};
constexpr std::array<LetterKey, 10> letterKeys{{
    {'A', "Up"},
    {'B', "Down"},
    {'C', "Right"},
    {'D', "Left"},
    {'H', "Home"},
    {'F', "End"},
    {'P', "F1"},
    {'Q', "F2"},
    {'R', "F3"},
    {'S', "F4"},
}};

// The Linux console's F1..F5: "ESC [ [ A" to "ESC [ [ E".
constexpr std::array<const char*, 5> consoleFunctionKeys{{"F1", "F2", "F3", "F4", "F5"}};

// Ctrl with a cursor key, by the key's name: a view key (viewKeys.h).
std::optional<ViewStep> viewStepOf(const std::string& name) {
    if (name == "Up") return ViewStep{-1, 0};
    if (name == "Down") return ViewStep{1, 0};
    if (name == "Left") return ViewStep{0, -viewColumnStep};
    if (name == "Right") return ViewStep{0, viewColumnStep};
    return std::nullopt;
}

// xterm's modifier number: 1 none, 2 Shift, 3 Alt, 5 Ctrl. Function keys take the BIOS codes
// of their shifted forms; cursor keys with Shift give their plain pair (as the BIOS does), with
// Ctrl they are view keys; other combinations are not delivered.
Parsed withModifier(size_t length, const std::string& name, int modifier) {
    if (modifier <= 1) return keyOf(length, name);
    if (std::optional<ViewStep> step = viewStepOf(name); step && modifier == 5)
        return {Outcome::view, length, {}, *step};
    bool functionKey = name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]));
    if (!functionKey) return modifier == 2 ? keyOf(length, name) : skip(length);
    switch (modifier) {
    case 2: return keyOf(length, "Shift+" + name);
    case 3: return keyOf(length, "Alt+" + name);
    case 5: return keyOf(length, "Ctrl+" + name);
    default: return skip(length);
    }
}

std::optional<std::string> numberedKey(int number) {
    for (const NumberedKey& key : numberedKeys)
        if (key.number == number) return std::string(key.name);
    return std::nullopt;
}

std::optional<std::string> letterKey(char letter) {
    for (const LetterKey& key : letterKeys)
        if (key.letter == letter) return std::string(key.name);
    return std::nullopt;
}

// "ESC [ parameters intermediates final". rxvt ends its shifted keys with '$' (Shift) and
// '^' (Ctrl) in place of '~'.
Parsed parseControlSequence(std::string_view s, bool final) {
    if (s.size() >= 3 && s[2] == '[') {
        if (s.size() < 4) return final ? skip(3) : more();
        if (s[3] >= 'A' && s[3] <= 'E') return keyOf(4, consoleFunctionKeys[static_cast<size_t>(s[3] - 'A')]);
        return skip(s[3] >= 0x20 ? 4 : 3);
    }
    std::array<int, 2> numbers{-1, -1};
    size_t parameter = 0;
    bool unusual = false;
    for (size_t i = 2; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (std::isdigit(c)) {
            if (parameter < numbers.size()) {
                int& number = numbers[parameter];
                number = number < 0 ? c - '0' : std::min(number * 10 + (c - '0'), 9999);
            }
        } else if (c == ';') {
            ++parameter;
        } else if (c == '$' || (c >= 0x40 && c <= 0x7E)) {
            size_t length = i + 1;
            if (unusual) return skip(length);
            int first = numbers[0] < 0 ? 1 : numbers[0];
            int modifier = numbers[1] < 0 ? 1 : numbers[1];
            std::optional<std::string> name =
                c == '$' || c == '^' || c == '~' ? numberedKey(first) : letterKey(char(c));
            if (c == 'Z') return {Outcome::key, length, Keystroke{0, 0x0F}};
            if (!name) return skip(length);
            if (c == '$') modifier = 2;
            if (c == '^') modifier = 5;
            return withModifier(length, *name, modifier);
        } else if (c >= 0x20 && c <= 0x3F) {
            unusual = true;  // private markers and intermediates: nothing this program knows
        } else {
            return skip(i);  // broken off: the odd byte is read afresh
        }
    }
    if (!final) return more();
    return s.size() == 2 ? altKey('[') : skip(s.size());
}

// rxvt's Ctrl+Up, Down, Right and Left: "ESC O a" to "ESC O d".
constexpr std::array<const char*, 4> rxvtCtrlCursorKeys{{"Up", "Down", "Right", "Left"}};

// "ESC O [modifier] final": xterm's cursor and F1..F4 keys in application mode, the keypad, and
// rxvt's Ctrl with the cursor keys.
Parsed parseSingleShift(std::string_view s, bool final) {
    int modifier = -1;
    for (size_t i = 2; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (std::isdigit(c)) {
            modifier = modifier < 0 ? c - '0' : std::min(modifier * 10 + (c - '0'), 9999);
            continue;
        }
        size_t length = i + 1;
        if (c < 0x40 || c > 0x7E) return skip(i);
        if (c == 'M') return keyOf(length, "Enter");
        if (c >= 'a' && c <= 'd') return withModifier(length, rxvtCtrlCursorKeys[static_cast<size_t>(c - 'a')], 5);
        if (c >= 'j' && c <= 'y') return {Outcome::key, length, keyForCharacter(static_cast<uint8_t>(c - 0x40))};
        std::optional<std::string> name = letterKey(char(c));
        return name ? withModifier(length, *name, std::max(modifier, 1)) : skip(length);
    }
    if (!final) return more();
    return s.size() == 2 ? altKey('O') : skip(s.size());
}

Parsed parseEscape(std::string_view s, bool final) {
    if (s.size() == 1) return final ? keyOf(1, "Esc") : more();
    auto next = static_cast<unsigned char>(s[1]);
    if (next == '[') return parseControlSequence(s, final);
    if (next == 'O') return parseSingleShift(s, final);
    if (next > ' ' && next < 0x7F) return altKey(char(next));
    return keyOf(1, "Esc");  // Esc, then the next byte on its own
}

// Alt as 8-bit meta: the key's code plus 0x80, a byte of its own, or in a UTF-8 locale the
// character U+0080 plus the code. Only the Alt keys the screens take are read so: the letters
// (either case, as the BIOS gives Alt+letter) and Alt+1 to Alt+3. Every other such code stays the
// Latin-1 character it also is: µ, which is Alt+5's, is the micro prefix.
std::optional<Keystroke> metaKey(unsigned codePoint) {
    if (codePoint < 0xA0 || codePoint > 0xFF) return std::nullopt;
    auto key = static_cast<char>(codePoint - 0x80);
    if (!std::isalpha(static_cast<unsigned char>(key)) && (key < '1' || key > '3')) return std::nullopt;
    return keyByName(std::string("Alt+") + key);
}

// A character as UTF-8: the code page 437 character it is, when it is one.
Parsed characterKey(size_t length, std::string_view utf8) {
    std::string codes;
    if (!utf8ToCp437(utf8, codes) || codes.size() != 1) return skip(length);
    auto code = static_cast<uint8_t>(codes[0]);
    if (code < 0x80) return skip(length);  // an over-long form of a plain character
    return {Outcome::key, length, keyForCharacter(code)};
}

Parsed parseUtf8(std::string_view s, bool final) {
    auto lead = static_cast<unsigned char>(s[0]);
    size_t length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0) return skip(1);
    for (size_t k = 1; k < length; ++k) {
        if (k >= s.size()) return final ? skip(k) : more();
        if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) return skip(k);
    }
    if (length == 2) {
        unsigned codePoint = (lead & 0x1FU) << 6 | (static_cast<unsigned char>(s[1]) & 0x3FU);
        if (std::optional<Keystroke> key = metaKey(codePoint)) return {Outcome::key, 2, *key};
    }
    return characterKey(length, s.substr(0, length));
}

// A byte of 0x80 or more outside a UTF-8 locale: an Alt key as 8-bit meta, or a Latin-1 character.
Parsed parseEightBit(unsigned char byte) {
    if (std::optional<Keystroke> key = metaKey(byte)) return {Outcome::key, 1, *key};
    std::string utf8;
    appendUtf8(utf8, byte);  // Latin-1 is the first 256 characters of Unicode
    return characterKey(1, utf8);
}

Parsed parseOne(std::string_view s, bool final, InputEncoding encoding) {
    auto c = static_cast<unsigned char>(s[0]);
    if (c == escape) return parseEscape(s, final);
    if (c == '\r') return keyOf(1, "Enter");
    if (c == '\b' || c == 0x7F) return keyOf(1, "Backspace");
    if (c == '\t') return keyOf(1, "Tab");
    if (c >= 0x01 && c <= 0x1A) return {Outcome::key, 1, Keystroke{c, keyForCharacter(uint8_t('a' + c - 1)).scan}};
    if (c < 0x20) return skip(1);
    if (c < 0x80) return {Outcome::key, 1, keyForCharacter(c)};
    return encoding == InputEncoding::utf8 ? parseUtf8(s, final) : parseEightBit(c);
}

}  // namespace

void EscapeDecoder::feed(std::string_view bytes, std::vector<platform::Keystroke>& keys) {
    held.append(bytes);
    decode(false, keys);
}

void EscapeDecoder::flush(std::vector<platform::Keystroke>& keys) {
    discarding = false;
    decode(true, keys);
}

void EscapeDecoder::decode(bool final, std::vector<platform::Keystroke>& keys) {
    std::string_view rest(held);
    size_t start = 0;
    while (start < rest.size()) {
        if (discarding) {
            // The rest of a sequence that grew too long: parameters up to its final byte.
            auto c = static_cast<unsigned char>(rest[start]);
            if (c >= 0x20 && c <= 0x7E) ++start;
            if (c < 0x20 || c > 0x3F) discarding = false;
            continue;
        }
        Parsed parsed = parseOne(rest.substr(start), final, encoding);
        if (parsed.outcome == Outcome::more) {
            if (rest.size() - start > longestSequence) {
                start = rest.size();
                discarding = true;
            }
            break;
        }
        if (parsed.outcome == Outcome::key) keys.push_back(parsed.key);
        if (parsed.outcome == Outcome::view) viewMoves.push_back({parsed.step, keys.size()});
        start += parsed.length;
    }
    held.erase(0, start);
}
