// The words a screen reader hears as the screen changes.
#include "frontends/common/announcer.h"

#include <vector>

namespace {

using platform::DescribedField;
using platform::DescribedItem;
using platform::ScreenDescription;

// A text as words: runs of blanks made one, none at the ends, and no box-drawing or block
// characters (U+2500 to U+259F, E2 94 80 to E2 96 9F in UTF-8), which are lines, not words.
std::string words(const std::string& text) {
    std::string out;
    bool blank = false;
    for (size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        bool boxCharacter = false;
        if (byte == 0xE2 && i + 2 < text.size()) {
            auto second = static_cast<unsigned char>(text[i + 1]), third = static_cast<unsigned char>(text[i + 2]);
            boxCharacter = second == 0x94 || second == 0x95 || (second == 0x96 && third <= 0x9F);
        }
        if (boxCharacter) i += 2;
        if (boxCharacter || byte <= ' ') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += text[i];
    }
    return out;
}

void say(std::vector<std::string>& parts, const std::string& text) {
    std::string said = words(text);
    if (!said.empty()) parts.push_back(said);
}

// "DESIGN A T-PAD, 2 of 8"; a colour menu line with its value.
std::string itemText(const ScreenDescription& shown, size_t index) {
    const DescribedItem& item = shown.menu[index];
    std::string text = words(item.label);
    if (!words(item.value).empty()) text += ", " + words(item.value);
    return text + ", " + std::to_string(index + 1) + " of " + std::to_string(shown.menu.size());
}

// "Attenuation, 20.00 dB, 0.001 dB to 126.0 dB"; a field that shows no number, only its unit,
// is said to be empty.
std::string fieldText(const ScreenDescription& shown, const DescribedField& field) {
    std::string value = words(field.value);
    bool number = value.find_first_of("0123456789") != std::string::npos;
    std::string text = words(field.label) + ", " + (number ? value : "empty");
    if (!words(shown.limits).empty()) text += ", " + words(shown.limits);
    return text;
}

const DescribedItem* selectedItem(const ScreenDescription& shown, size_t& index) {
    for (index = 0; index < shown.menu.size(); ++index)
        if (shown.menu[index].selected) return &shown.menu[index];
    return nullptr;
}

const DescribedField* focusedField(const ScreenDescription& shown) {
    for (const DescribedField& field : shown.fields)
        if (field.focused) return &field;
    return nullptr;
}

bool sameItem(const DescribedItem* a, const DescribedItem* b) {
    if (a == nullptr || b == nullptr) return a == b;
    return a->row == b->row && a->column == b->column && a->label == b->label && a->value == b->value;
}

bool samePlace(const DescribedField* a, const DescribedField* b) {
    if (a == nullptr || b == nullptr) return a == b;
    return a->row == b->row && a->column == b->column;
}

// The figures of `now` that `before` did not show so: "R2 247.5 Ω".
void changedFigures(std::vector<std::string>& parts, const ScreenDescription& before, const ScreenDescription& now) {
    for (const platform::DescribedFigure& figure : now.figures) {
        bool same = false;
        for (const platform::DescribedFigure& old : before.figures)
            same = same || (old.label == figure.label && old.value == figure.value);
        if (!same) say(parts, figure.label + " " + figure.value);
    }
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ". ") + part;
    return text;
}

}  // namespace

std::string announcement(const ScreenDescription& before, const ScreenDescription& now) {
    std::vector<std::string> parts;
    const bool newScreen = now.title != before.title;
    if (newScreen) say(parts, now.title);
    if (!now.status.empty() && (newScreen || now.status != before.status)) say(parts, now.status);
    if (!now.refused.empty() && now.refused != before.refused) {
        std::string limits = words(now.limits);
        say(parts, "Refused: " + now.refused + (limits.empty() ? "" : ", the range is " + limits));
        return joined(parts);
    }
    // A screen with neither menu nor fields (the error screen) is its figures; elsewhere only the
    // results that changed are told, a new screen's being in its fields already.
    if (newScreen && now.menu.empty() && now.fields.empty()) {
        changedFigures(parts, ScreenDescription{}, now);
    } else if (!newScreen) {
        changedFigures(parts, before, now);
    }
    if (now.helpLine >= 0 && (newScreen || now.helpLine != before.helpLine))
        say(parts, "Line " + std::to_string(now.helpLine + 1) + " of " + std::to_string(now.helpLines));
    size_t index = 0, beforeIndex = 0;
    const DescribedItem* item = selectedItem(now, index);
    if (item != nullptr && (newScreen || !sameItem(item, selectedItem(before, beforeIndex))))
        parts.push_back(itemText(now, index));
    const DescribedField* field = focusedField(now);
    if (field != nullptr && (newScreen || !samePlace(field, focusedField(before))))
        parts.push_back(fieldText(now, *field));
    return joined(parts);
}

std::string Announcer::next(const ScreenDescription& now) {
    std::string text = announcement(shown, now);
    shown = now;
    return text;
}
