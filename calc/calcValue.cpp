// Reading command-line values as entry fields do, and the screens' value texts in UTF-8.
#include "calc/calcValue.h"

#include "engine/formatValue.h"
#include "engine/valueParser.h"

namespace calc {

namespace {

constexpr char micro = '\xE6', ohm = '\xEA';

// The keyboard's translation of a typed character, as the fields receive it.
char translateKey(char c) {
    switch (c) {
    case ',': return '.';
    case 'e': return 'E';
    case 'g': return 'G';
    case 'c': return 'C';
    case 's': return 'S';
    case 'w': return 'W';
    case 'A': return 'a';
    case 'F': return 'f';
    case 'K': return 'k';
    case 'N': return 'n';
    case 'P': return 'p';
    case 'u':
    case 'U': return micro;
    default: return c;
    }
}

// The cells a field would hold: printable ASCII as typed, µ and Ω from UTF-8; nothing for any
// other character.
std::optional<std::string> fieldCells(std::string_view text) {
    std::string cells;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            cells += translateKey(static_cast<char>(c));
            continue;
        }
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("\xC2\xB5") || rest.starts_with("\xCE\xBC")) {  // micro sign, Greek mu
            cells += micro;
            i += 1;
        } else if (rest.starts_with("\xCE\xA9")) {  // Greek capital omega
            cells += ohm;
            i += 1;
        } else if (rest.starts_with("\xE2\x84\xA6")) {  // ohm sign
            cells += ohm;
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return cells;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::optional<long double> readCommandValue(std::string_view text) {
    std::optional<std::string> cells = fieldCells(text);
    if (!cells) return std::nullopt;
    engine::FieldReading reading = engine::readFieldValue(*cells);
    if (!reading.converted) return std::nullopt;
    return reading.value;
}

engine::ValueLimits shownLimits(engine::ValueLimits limits, uint8_t unitChar) {
    auto readBack = [unitChar](double value) {
        return static_cast<double>(engine::readFieldValue(engine::formatValue(value, unitChar)).value);
    };
    return {readBack(limits.lowest), readBack(limits.highest)};
}

std::string limitsText(engine::ValueLimits limits, uint8_t unitChar) {
    return shownValue(limits.lowest, unitChar) + " to " + shownValue(limits.highest, unitChar);
}

std::string utf8Text(std::string_view cp437) {
    std::string text;
    for (char c : cp437) {
        if (c == micro)
            text += "\xC2\xB5";
        else if (c == ohm)
            text += "\xCE\xA9";
        else
            text += c;
    }
    return text;
}

std::string shownValue(double value, uint8_t unitChar) {
    std::string text = trimmed(engine::formatValue(value, unitChar));
    // The blank between the number and the unit stays one, with or without a prefix letter.
    if (const size_t gap = text.find("  "); gap != std::string::npos) text.erase(gap, 1);
    return utf8Text(text);
}

}  // namespace calc
