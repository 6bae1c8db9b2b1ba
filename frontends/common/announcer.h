// What a screen reader hears as the screen changes: from the description shown before and the one
// shown now, the few words worth saying (a new screen, a move in a menu, the field the cursor
// entered, the results an entry changed, a refused entry), never the rows of the picture.
#pragma once
#include <string>

#include "platform/description.h"

// The text to announce now that `now` follows `before`; empty when nothing worth a word changed
// (a blink of the cursor, a character typed, the clock). Without box-drawing or block characters.
std::string announcement(const platform::ScreenDescription& before, const platform::ScreenDescription& now);

// Keeps the description last shown, for a front-end that announces at each presentation.
class Announcer {
public:
    // The text to announce for `now`, the first description counting as a new screen.
    std::string next(const platform::ScreenDescription& now);

private:
    platform::ScreenDescription shown;
};
