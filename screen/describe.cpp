// Recording what a screen shows.
#include "screen/describe.h"

#include <utility>

#include "platform/romFont.h"
#include "screen/cp437.h"
#include "screen/textScreen.h"

// Screens describe themselves before every wait for a key: one pass, straight into UTF-8.
std::string describedWords(const std::string& cp437Text) {
    std::string words;
    // Codes from 0x80 up can take two or three bytes in UTF-8, so the text may outgrow this; the
    // reserve only saves reallocations.
    words.reserve(cp437Text.size() + 8);
    bool blank = false;
    for (char c : cp437Text) {
        auto code = static_cast<uint8_t>(c);
        if (code <= ' ') {
            // A blank is only remembered here and written in front of the next visible character,
            // so blanks at the end never appear and leading ones are dropped while words is empty.
            // Codes below 32 count as blanks too: "  A", code 1, " B " gives "A B".
            blank = !words.empty();
            continue;
        }
        if (blank) words += ' ';
        blank = false;
        if (code < 0x80) {
            words += c;
        } else {
            appendUtf8(words, platform::cp437Unicode[code]);
        }
    }
    return words;
}

std::string describedText(const std::string& cp437Text) {
    return utf8FromCp437(cp437Text);
}

platform::DescribedItem describedItem(const std::string& key, const std::string& cp437Text, size_t hintAt,
                                      bool selected, uint8_t column, uint8_t row) {
    platform::DescribedItem item;
    item.key = key;
    item.label = describedWords(cp437Text.substr(0, hintAt));
    item.selected = selected;
    item.row = row;
    item.column = column;
    // Counts every drawn cell, key hint included, one byte per cell, so it can exceed the label's
    // length; texts must stay below 256 bytes to fit.
    item.width = static_cast<uint8_t>(cp437Text.size());
    return item;
}

platform::DescribedField describedField(const ScreenContext& ctx, const std::string& cp437Label, uint8_t fieldColumn,
                                        uint8_t row, uint8_t width, bool focused) {
    platform::DescribedField field;
    field.label = describedWords(cp437Label);
    // Reads the cells as noted by the drawing routines, so the field must be drawn before it is
    // described. shownText starts one cell right of the column it is given, hence the + 1 below.
    field.value = describedText(shownText(ctx, fieldColumn, row, width));
    field.row = row;
    field.column = static_cast<uint8_t>(fieldColumn + 1);
    field.width = width;
    field.focused = focused;
    return field;
}

void publishDescription(ScreenContext& ctx, platform::ScreenDescription description) {
    // Replaces any status the caller filled in.
    description.status = describedWords(ctx.screen.statusText);
    description.statusRow = statusRow;
    ctx.machine.description = std::move(description);
}
