// Reading command-line values exactly, in the forms of the entry fields and with units, and the screens' value texts in
// UTF-8.
#include "calc/calcValue.h"

#include <cmath>
#include <vector>

#include "engine/formatValue.h"
#include "engine/valueParser.h"

namespace calc {

namespace {

constexpr char micro = '\xE6', ohm = '\xEA';

// The units a quantity may be written with, as suffixes; the cells hold Ω in code page 437.
std::vector<std::string_view> unitsOf(Quantity quantity) {
    switch (quantity) {
    case Quantity::resistance: return {"ohm", "\xEA"};
    case Quantity::attenuation: return {"dB"};
    case Quantity::power: return {"W"};
    case Quantity::voltage: return {"V"};
    case Quantity::frequency: return {"Hz"};
    case Quantity::inductance: return {"H"};
    case Quantity::capacitance: return {"F"};
    case Quantity::percent: return {"%"};
    }
    return {};
}

// The text with µ and Ω in the screens' code page 437; nothing for a control character or any
// other character outside printable ASCII.
std::optional<std::string> decoded(std::string_view text) {
    std::string cells;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            cells += static_cast<char>(c);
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

bool removeSuffix(std::string& text, std::string_view suffix) {
    if (!text.ends_with(suffix)) return false;
    text.erase(text.size() - suffix.size());
    return true;
}

std::string withoutOuterBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The prefix letter a typed character gives in a field, after the keyboard's translation ("u"
// is micro, "K" kilo); 0 for a character that is none.
char prefixLetter(char c) {
    switch (c) {
    case 'a':
    case 'A': return 'a';
    case 'f':
    case 'F': return 'f';
    case 'p':
    case 'P': return 'p';
    case 'n':
    case 'N': return 'n';
    case 'u':
    case 'U':
    case micro: return micro;
    case 'm': return 'm';
    case 'k':
    case 'K': return 'k';
    case 'M': return 'M';
    case 'g':
    case 'G': return 'G';
    default: return 0;
    }
}

// The cells a field would hold for a number: digits, one point (or comma), "E" and its exponent
// (a "+" after it dropped), a leading "-", and at most one letter (`letters` allowed, "R" the
// point of a resistance). Nothing for anything else, which a field would drop or misread.
std::optional<std::string> numberCells(const std::string& text, bool letters, bool resistance) {
    std::string cells;
    bool letterSeen = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool afterExponent = !cells.empty() && cells.back() == 'E';
        if (c >= '0' && c <= '9') {
            cells += c;
        } else if (c == '.' || c == ',') {
            cells += '.';
        } else if (c == 'e' || c == 'E') {
            cells += 'E';
        } else if (c == '-' && (cells.empty() || afterExponent)) {
            cells += '-';
        } else if (c == '+' && afterExponent) {
            continue;
        } else if (const char letter = resistance && c == 'R' ? 'R' : prefixLetter(c);
                   letter != 0 && letters && !letterSeen) {
            letterSeen = true;
            cells += letter;
        } else {
            return std::nullopt;
        }
    }
    return cells;
}

std::optional<long double> fieldNumber(const std::string& text, bool letters, bool resistance) {
    std::optional<std::string> cells = numberCells(text, letters, resistance);
    if (!cells) return std::nullopt;
    engine::FieldReading reading = engine::readFieldValue(*cells);
    if (!reading.converted) return std::nullopt;
    return reading.value;
}

// A level in dBm or dBW as watts; levels beyond what any limit admits are refused here, before
// they could overflow.
std::optional<ReadValue> decibelLevel(std::string text) {
    long double reference = 0;
    if (removeSuffix(text, "dBm"))
        reference = 1e-3L;
    else if (removeSuffix(text, "dBW"))
        reference = 1;
    else
        return std::nullopt;
    text = withoutOuterBlanks(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.erase(0, 1);
    std::optional<long double> db = fieldNumber(text, false, false);
    constexpr long double mostDb = 400;
    if (!db || std::fabs(*db) > mostDb) return std::nullopt;
    return ReadValue{reference * std::pow(10.0L, *db / 10), true};
}

}  // namespace

std::optional<ReadValue> readCalcValue(std::string_view written, Quantity quantity, bool levels) {
    std::optional<std::string> text = decoded(written);
    if (!text) return std::nullopt;
    if (levels && (text->ends_with("dBm") || text->ends_with("dBW"))) return decibelLevel(*text);
    // The unit is read from the end before any letter is, so that "F" of "0.3pF" is the farad.
    for (std::string_view unitName : unitsOf(quantity))
        if (removeSuffix(*text, unitName)) break;
    std::optional<long double> value =
        fieldNumber(withoutOuterBlanks(*text), quantity != Quantity::attenuation, quantity == Quantity::resistance);
    if (!value) return std::nullopt;
    return ReadValue{*value, false};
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

void appendUtf8Text(std::string_view cp437, std::string& out) {
    // The runs between the two letters that differ are appended whole.
    size_t from = 0;
    for (size_t k = 0; k < cp437.size(); ++k) {
        const char c = cp437[k];
        if (c != micro && c != ohm) continue;
        out.append(cp437.data() + from, k - from);
        out.append(c == micro ? "\xC2\xB5" : "\xCE\xA9", 2);
        from = k + 1;
    }
    out.append(cp437.data() + from, cp437.size() - from);
}

std::string utf8Text(std::string_view cp437) {
    std::string text;
    appendUtf8Text(cp437, text);
    return text;
}

std::string shownValue(double value, uint8_t unitChar) {
    std::string text = withoutOuterBlanks(engine::formatValue(value, unitChar));
    // The blank between the number and the unit stays one, with or without a prefix letter.
    if (const size_t gap = text.find("  "); gap != std::string::npos) text.erase(gap, 1);
    return utf8Text(text);
}

}  // namespace calc
