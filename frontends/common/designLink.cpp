// The pad design as an address fragment and back.
#include "frontends/common/designLink.h"

#include <array>
#include <cctype>
#include <map>

namespace {

using platform::DescribedField;
using platform::ScreenDescription;

struct PadType {
    const char* title;
    const char* name;
    const char* menuDigit;
};
constexpr std::array<PadType, 3> padTypes{{
    {"PI PAD DESIGN", "pi", "1"},
    {"TEE PAD DESIGN", "tee", "2"},
    {"BAL PAD DESIGN", "bal", "3"},
}};

// The parts of a fragment, in the order they are written, with the field each comes from.
struct Part {
    const char* key;
    const char* label;
};
constexpr std::array<Part, 7> valueParts{{
    {"zs", "Source ohms"},
    {"zl", "Load ohms"},
    {"att", "Attenuation"},
    {"r1", "Value of R1"},
    {"r2", "Value of R2"},
    {"r3", "Value of R3"},
    {"sl", "Source level"},
}};

constexpr size_t fieldCells = 9;
constexpr size_t longestFragment = 200;
const std::string micro = "\xC2\xB5";  // µ
const std::string ohm = "\xCE\xA9";    // Ω

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isPrefix(char c) {
    return std::string("afpnumkMG").find(c) != std::string::npos;
}

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "4.700 kΩ" as "4.7k", "100.0 mW" as "100mW" (with `keepUnit`), "20.00 dB" as "20"; nothing
// for a text that is not a value as the screen formats one ("Error", a half-typed entry when
// `formattedOnly`).
std::optional<std::string> linkValue(const std::string& shownValue, bool keepUnit, bool formattedOnly) {
    std::string text = trimmed(shownValue), unit;
    for (const std::string& known : {ohm, std::string("dB"), std::string("W"), std::string("V")})
        if (unit.empty() && endsWith(text, known)) unit = known;
    if (unit.empty()) return std::nullopt;
    text = trimmed(text.substr(0, text.size() - unit.size()));
    std::string prefix;
    if (endsWith(text, micro)) {
        prefix = "u";
        text.resize(text.size() - micro.size());
    } else if (!text.empty() && isPrefix(text.back())) {
        prefix = std::string(1, text.back());
        text.pop_back();
    }
    text = trimmed(text);
    size_t digits = 0, points = 0;
    for (char c : text) {
        if (isDigit(c)) {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return std::nullopt;
        }
    }
    // The screen shows four digits around one point; anything else is still being typed.
    if (digits == 0 || points > 1 || (formattedOnly && (digits != 4 || points != 1))) return std::nullopt;
    if (points == 1) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text + prefix + (keepUnit ? unit : "");
}

// A field with nothing in it but its unit.
bool blankField(const std::string& shownValue) {
    std::string text = trimmed(shownValue);
    return text.empty() || text == ohm || text == "dB" || text == "W" || text == "V";
}

const DescribedField* fieldLabelled(const ScreenDescription& shown, const char* label) {
    for (const DescribedField& field : shown.fields)
        if (field.label == label) return &field;
    return nullptr;
}

// A design whose two ends are both matched is the one its attenuation designs.
bool matchedDesign(const ScreenDescription& shown) {
    int matched = 0;
    for (const platform::DescribedFigure& figure : shown.figures)
        if ((figure.label == "Input Rho" || figure.label == "Output Rho") && figure.value == "0.000") ++matched;
    return matched == 2;
}

// Percent escapes decoded; nothing for a broken one.
std::optional<std::string> percentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return std::nullopt;
        out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    return out;
}

// A part quoted for a message, cut short: the message is text, whatever the part holds.
std::string quotedPart(const std::string& part) {
    constexpr size_t shown = 40;
    return "\"" + (part.size() > shown ? part.substr(0, shown) + "..." : part) + "\"";
}

// The characters a value is typed with ("4k7", "1.5u", "100mW" with `levelUnit`), µ as u; the
// unit of a level apart. Nothing for what a field cannot take.
std::optional<std::string> typedValue(std::string value, bool level, std::string& unit) {
    if (level) {
        unit = value.empty() ? "" : std::string(1, value.back());
        if (unit != "W" && unit != "V") return std::nullopt;
        value.pop_back();
    }
    for (size_t at = value.find(micro); at != std::string::npos; at = value.find(micro)) value.replace(at, 2, "u");
    size_t digits = 0, prefixes = 0, exponents = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (isDigit(c)) {
            ++digits;
        } else if (c == 'E' && i > 0) {
            ++exponents;
        } else if (c == '-' && i > 0 && value[i - 1] == 'E') {
        } else if (isPrefix(c)) {
            ++prefixes;
        } else if (c != '.' && c != ',') {
            return std::nullopt;
        }
    }
    if (digits == 0 || prefixes > 1 || exponents > 1 || value.size() > fieldCells) return std::nullopt;
    return value;
}

// Home, the value's characters over the field's nine cells, blanks over the rest.
void typeInto(std::vector<std::string>& keys, const std::string& value) {
    keys.emplace_back("Home");
    for (char c : value) keys.emplace_back(1, c);
    for (size_t i = value.size(); i < fieldCells; ++i) keys.emplace_back("Space");
}

}  // namespace

std::optional<std::string> designFragment(const ScreenDescription& shown) {
    const PadType* type = nullptr;
    for (const PadType& candidate : padTypes)
        if (shown.title == candidate.title) type = &candidate;
    if (type == nullptr) return "";
    std::map<std::string, std::string> values;
    for (const Part& part : valueParts) {
        const DescribedField* field = fieldLabelled(shown, part.label);
        if (field == nullptr) continue;
        const bool level = std::string(part.key) == "sl";
        std::optional<std::string> value = linkValue(field->value, level, false);
        // A focused field that shows neither a blank nor a value as the screen formats it is
        // being typed into (or shows "Error"): its entry is not taken yet.
        if (field->focused && !blankField(field->value) && !linkValue(field->value, level, true)) return std::nullopt;
        if (value) values[part.key] = *value;
    }
    std::string fragment = std::string("pad=") + type->name;
    auto add = [&](const char* key) {
        if (values.count(key) != 0) fragment += std::string("&") + key + "=" + values[key];
    };
    bool haveImpedances = values.count("zs") != 0 && values.count("zl") != 0;
    add("zs");
    if (values.count("zs") != 0) add("zl");
    if (!haveImpedances) return fragment;
    bool resistors = values.count("r1") != 0 && values.count("r2") != 0 && values.count("r3") != 0;
    if (values.count("att") != 0 && (matchedDesign(shown) || !resistors)) {
        add("att");
    } else if (resistors) {
        add("r1");
        add("r2");
        add("r3");
    }
    add("sl");
    return fragment;
}

namespace {

using FragmentFields = std::map<std::string, std::string>;

std::string cannotRead(const std::string& why) {
    std::string text = "This link's design cannot be read: ";
    text += why;
    return text;
}

// The fragment's parts by key, each known and given once; else why not.
std::optional<FragmentFields> fragmentFields(const std::string& fragment, std::string& error) {
    if (fragment.size() > longestFragment) {
        error = cannotRead("it is longer than any design.");
        return std::nullopt;
    }
    std::optional<std::string> decoded = percentDecoded(fragment);
    if (!decoded) {
        error = cannotRead("it holds a broken % escape.");
        return std::nullopt;
    }
    FragmentFields parts;
    for (size_t start = 0; start <= decoded->size();) {
        size_t end = decoded->find('&', start);
        if (end == std::string::npos) end = decoded->size();
        std::string part = decoded->substr(start, end - start);
        start = end + 1;
        size_t equals = part.find('=');
        std::string key = part.substr(0, equals);
        bool known = key == "pad";
        for (const Part& valuePart : valueParts) known = known || key == valuePart.key;
        if (equals == std::string::npos || !known) {
            error = cannotRead("it has no part " + quotedPart(part) + ".");
            return std::nullopt;
        }
        if (parts.count(key) != 0) {
            error = cannotRead("it gives " + key.append(" twice."));
            return std::nullopt;
        }
        parts[key] = part.substr(equals + 1);
    }
    return parts;
}

// Why the parts make no design a person could type in; empty when they do.
std::string designError(const FragmentFields& parts) {
    auto has = [&](const char* key) { return parts.count(key) != 0; };
    bool resistors = has("r1") || has("r2") || has("r3");
    if (resistors && !(has("r1") && has("r2") && has("r3"))) return cannotRead("it needs all of r1, r2 and r3.");
    if (resistors && has("att")) return cannotRead("it gives both the attenuation and the resistors.");
    if (has("zl") && !has("zs")) return cannotRead("it gives zl without zs.");
    if ((resistors || has("att") || has("sl")) && !(has("zs") && has("zl")))
        return cannotRead("it needs zs and zl for a design.");
    return "";
}

// The keys from the main menu: the pad screen opens on the source impedance, and each Down
// takes a row's entry and moves to the next.
std::vector<std::string> designKeys(const PadType& type, FragmentFields& typed, const std::string& levelUnit) {
    auto has = [&](const char* key) { return typed.count(key) != 0; };
    std::vector<std::string> keys{type.menuDigit};
    if (has("zs")) {
        typeInto(keys, typed["zs"]);
        keys.emplace_back(has("zl") ? "Down" : "Enter");
    }
    if (has("zl")) {
        typeInto(keys, typed["zl"]);
        keys.emplace_back("Down");
    }
    int downsToLevel = 4;  // from the attenuation row
    if (has("att")) {
        typeInto(keys, typed["att"]);
        keys.emplace_back("Enter");
    } else if (has("r1")) {
        keys.emplace_back("Down");
        for (const char* resistor : {"r1", "r2", "r3"}) {
            typeInto(keys, typed[resistor]);
            keys.emplace_back(std::string(resistor) == "r3" ? "Enter" : "Down");
        }
        downsToLevel = 1;
    }
    if (has("sl")) {
        for (int i = 0; i < downsToLevel; ++i) keys.emplace_back("Down");
        if (levelUnit == "V") keys.emplace_back("F2");
        typeInto(keys, typed["sl"]);
        keys.emplace_back("Enter");
    }
    return keys;
}

}  // namespace

LinkKeys keysForFragment(const std::string& fragment) {
    LinkKeys link;
    if (fragment.empty()) return link;
    std::optional<FragmentFields> parts = fragmentFields(fragment, link.error);
    if (!parts) return link;
    const PadType* type = nullptr;
    for (const PadType& candidate : padTypes)
        if ((*parts)["pad"] == candidate.name) type = &candidate;
    if (type == nullptr) {
        link.error = cannotRead("its pad type " + quotedPart((*parts)["pad"]) + " is none of pi, tee and bal.");
        return link;
    }
    FragmentFields typed;
    std::string levelUnit, noUnit;
    for (const Part& part : valueParts) {
        if (parts->count(part.key) == 0) continue;
        bool level = std::string(part.key) == "sl";
        std::optional<std::string> value = typedValue((*parts)[part.key], level, level ? levelUnit : noUnit);
        if (!value) {
            link.error = cannotRead("the value " + quotedPart((*parts)[part.key]) + " of " + part.key +
                                    " is no value a field takes.");
            return link;
        }
        typed[part.key] = *value;
    }
    link.error = designError(*parts);
    if (link.error.empty()) link.keys = designKeys(*type, typed, levelUnit);
    return link;
}
