// The description of a screen as one JSON object, keys in a fixed order, ended by a line break.
#include "frontends/common/describeJson.h"

#include <cstdio>

namespace {

// A JSON string: the texts are UTF-8 already; quotes, backslashes and control characters escaped.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Compared as unsigned: where char is signed, the bytes of a UTF-8 character such as "Ω"
        // are negative and would pass for control characters below.
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string boolean(bool value) {
    return value ? "true" : "false";
}

// Gives bare members without braces, so that the caller can set them among an item's other keys.
std::string place(uint8_t row, uint8_t column, uint8_t width) {
    return "\"row\": " + std::to_string(row) + ", \"column\": " + std::to_string(column) +
           ", \"width\": " + std::to_string(width);
}

// `write` turns one item into its JSON text. The comma goes between items only, as JSON allows
// none after the last, and an empty list stays on one line as [].
template <typename Item, typename Write>
std::string array(const std::vector<Item>& items, Write write) {
    if (items.empty()) return "[]";
    std::string out = "[\n";
    for (size_t i = 0; i < items.size(); ++i) out += "    " + write(items[i]) + (i + 1 < items.size() ? ",\n" : "\n");
    return out + "  ]";
}

}  // namespace

// Appends one member after another, each ended by a comma and a line break, and cuts the last such
// ending before closing the object.
std::string describeJson(const platform::ScreenDescription& description) {
    std::string out = "{\n";
    out += "  \"title\": " + quoted(description.title) + ",\n";
    out += "  \"menu\": " +
           array(description.menu,
                 [](const platform::DescribedItem& item) {
                     return "{\"key\": " + quoted(item.key) + ", \"label\": " + quoted(item.label) +
                            ", \"value\": " + quoted(item.value) + ", \"selected\": " + boolean(item.selected) + ", " +
                            place(item.row, item.column, item.width) + "}";
                 }) +
           ",\n";
    out += "  \"fields\": " +
           array(description.fields,
                 [](const platform::DescribedField& field) {
                     return "{\"label\": " + quoted(field.label) + ", \"value\": " + quoted(field.value) + ", " +
                            place(field.row, field.column, field.width) + ", \"focused\": " + boolean(field.focused) +
                            "}";
                 }) +
           ",\n";
    out += "  \"figures\": " +
           array(description.figures,
                 [](const platform::DescribedFigure& figure) {
                     return "{\"label\": " + quoted(figure.label) + ", \"value\": " + quoted(figure.value) + "}";
                 }) +
           ",\n";
    out += "  \"limits\": " + quoted(description.limits) + ",\n";
    out += "  \"status\": " + quoted(description.status) + ",\n";
    // The key is present only while an entry stands refused, so a reader must allow for its
    // absence.
    if (!description.refused.empty()) out += "  \"refused\": " + quoted(description.refused) + ",\n";
    // A negative helpLine means that no help line is shown; the key then stays, with null. The
    // line counts from 0, so the first of 40 is written as 0.
    if (description.helpLine >= 0) {
        out += "  \"help\": {\"line\": " + std::to_string(description.helpLine) +
               ", \"lines\": " + std::to_string(description.helpLines) + "},\n";
    } else {
        out += "  \"help\": null,\n";
    }
    // Drops the comma and line break of the last member. Both branches above end with these two
    // characters, and a member added after them must too.
    out.erase(out.size() - 2);
    return out + "\n}\n";
}
