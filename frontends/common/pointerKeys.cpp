// Clicks and wheel notches as the keys the screen takes: which key each gives, one at a time,
// judged against the description the screen shows when the key is to go.
//
// Where a click counts: a menu line anywhere on its row (the main menu's and the colour menu's
// rows hold nothing else); an entry field on its label and value cells only, since the pad
// screen's circuit diagram shares the rows of its fields. The label is drawn just left of the
// value, one cell a character.
#include "frontends/common/pointerKeys.h"

#include "frontends/common/keyNames.h"

namespace {

constexpr int keysPerNotch = 3;

platform::Keystroke namedKey(const char* name) {
    return keyByName(name).value_or(platform::Keystroke{});
}

int cellsOf(const std::string& utf8) {
    int cells = 0;
    for (char byte : utf8)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++cells;
    return cells;
}

bool onField(const platform::DescribedField& field, int column, int row) {
    return row == field.row && column >= field.column - cellsOf(field.label) && column < field.column + field.width;
}

// The lines of the colour menu: menu items that only the arrows reach.
bool isLine(const platform::DescribedItem& item) {
    return item.key.empty();
}

// The row a walk moves through that is focused or selected now; nothing when none is.
std::optional<size_t> currentRow(const platform::ScreenDescription& shown, bool menuLines) {
    size_t index = 0;
    if (menuLines) {
        for (const platform::DescribedItem& item : shown.menu) {
            if (!isLine(item)) continue;
            if (item.selected) return index;
            ++index;
        }
        return std::nullopt;
    }
    for (const platform::DescribedField& field : shown.fields) {
        if (field.focused) return index;
        ++index;
    }
    return std::nullopt;
}

size_t rowsOf(const platform::ScreenDescription& shown, bool menuLines) {
    if (!menuLines) return shown.fields.size();
    size_t lines = 0;
    for (const platform::DescribedItem& item : shown.menu)
        if (isLine(item)) ++lines;
    return lines;
}

}  // namespace

void PointerKeys::click(const platform::ScreenDescription& shown, int column, int row) {
    walk = Walk::none;
    size_t lineIndex = 0;
    std::optional<size_t> hit;
    for (const platform::DescribedItem& item : shown.menu) {
        if (row == item.row && !isLine(item)) {
            if (auto digit = keyByName(item.key)) {
                key = *digit;
                walk = Walk::once;
            }
            return;
        }
        if (!isLine(item)) continue;
        if (row == item.row) hit = lineIndex;
        ++lineIndex;
    }
    menuLines = hit.has_value();
    for (size_t index = 0; !hit && index < shown.fields.size(); ++index)
        if (onField(shown.fields[index], column, row)) hit = index;
    if (!hit) return;
    const std::optional<size_t> from = currentRow(shown, menuLines);
    if (!from || *from == *hit) return;
    // The screens' rows wrap round, so the way round the end may be the shorter one.
    rowCount = rowsOf(shown, menuLines);
    const size_t down = (*hit + rowCount - *from) % rowCount, up = rowCount - down;
    key = namedKey(down <= up ? "Down" : "Up");
    title = shown.title;
    target = *hit;
    lastDistance = -1;
    walk = Walk::rows;
}

void PointerKeys::wheel(const platform::ScreenDescription& shown, bool up) {
    if (shown.helpLine < 0) return;
    const platform::Keystroke wanted = namedKey(up ? "Up" : "Down");
    // Notches that come faster than the viewer scrolls add up; a turn the other way starts afresh.
    if (walk == Walk::scroll && wanted.scan == key.scan) {
        keysLeft += keysPerNotch;
        return;
    }
    walk = Walk::scroll;
    key = wanted;
    keysLeft = keysPerNotch;
    lastHelpLine = -1;
}

bool PointerKeys::busy() const {
    return walk != Walk::none;
}

std::optional<platform::Keystroke> PointerKeys::next(const platform::ScreenDescription& shown) {
    switch (walk) {
    case Walk::none: return std::nullopt;
    case Walk::once: walk = Walk::none; return key;
    case Walk::rows: return nextRow(shown);
    case Walk::scroll: return nextScroll(shown);
    }
    return std::nullopt;
}

// The next Up or Down while each brings the target nearer: a key that left the focus where it
// was (a refused entry), or moved it elsewhere than on the way, or another screen, ends the walk.
std::optional<platform::Keystroke> PointerKeys::nextRow(const platform::ScreenDescription& shown) {
    const std::optional<size_t> at = currentRow(shown, menuLines);
    walk = Walk::none;
    if (!at || shown.title != title || rowsOf(shown, menuLines) != rowCount) return std::nullopt;
    const bool down = key.scan == namedKey("Down").scan;
    const int distance = static_cast<int>((down ? target + rowCount - *at : *at + rowCount - target) % rowCount);
    if (distance == 0 || (lastDistance >= 0 && distance >= lastDistance)) return std::nullopt;
    lastDistance = distance;
    if (distance > 1) walk = Walk::rows;
    return key;
}

// The scroll's keys while each moves the text (none at its top or its end) and the viewer shows.
std::optional<platform::Keystroke> PointerKeys::nextScroll(const platform::ScreenDescription& shown) {
    walk = Walk::none;
    if (shown.helpLine < 0 || shown.helpLine == lastHelpLine || keysLeft == 0) return std::nullopt;
    lastHelpLine = shown.helpLine;
    if (--keysLeft > 0) walk = Walk::scroll;
    return key;
}
