// Clicks, taps and wheel notches on the picture become the keys the screen already takes, so that
// what happens is what the keyboard does: a click on a main-menu item is its digit; on an entry
// field's row (pad, parallel and finder screens), the Up or Down keys that move the cursor there,
// one row at a time, for as long as each key moves it (a refused entry stops the walk); on a line
// of the colour menu or the pads menu, the arrows that move the selection there; one notch of the
// wheel in the help viewer, three Down or three Up keys. A front-end hands each pointer event to
// one PointerKeys and, at each of its waits, delivers the key `next` gives for the description the
// machine shows then.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/description.h"
#include "platform/keyboard.h"

class PointerKeys {
public:
    // A click or tap on cell (column, row), counted from 0, of the screen `shown` describes.
    void click(const platform::ScreenDescription& shown, int column, int row);
    // One notch of the wheel, away from the user (`up`) or towards.
    void wheel(const platform::ScreenDescription& shown, bool up);
    // The next key to deliver now that the machine shows `shown`; nothing once the keys of the
    // last event are all given, or when the last key given changed nothing it was to change.
    std::optional<platform::Keystroke> next(const platform::ScreenDescription& shown);
    // Keys of the last event are still to come.
    bool busy() const;

private:
    enum class Walk : uint8_t {
        none,   // no keys to come
        once,   // one key (a main-menu item's digit)
        rows,   // Up or Down until the focused field or selected line is the target
        scroll  // Up or Down keys in the help viewer
    };
    std::optional<platform::Keystroke> nextRow(const platform::ScreenDescription& shown);
    std::optional<platform::Keystroke> nextScroll(const platform::ScreenDescription& shown);

    Walk walk = Walk::none;
    platform::Keystroke key;  // the key a walk gives (the digit, Up or Down)
    // A walk over rows: the screen it started on (its title and how many rows it has), whether
    // the rows are a menu's lines or fields, the row to reach, and the way still to go (rows in
    // the walk's direction) before the last key given, -1 before the first.
    std::string title;
    size_t rowCount = 0;
    bool menuLines = false;
    size_t target = 0;
    int lastDistance = -1;
    // A scroll: keys still to give, and the first line of the text shown when the last was given.
    int keysLeft = 0;
    int lastHelpLine = -1;
};
