// The state of value entry: the entry field's cursor and edit flag, the error beep, and the
// shared text file's name; and the context of the screens that take entries.
#pragma once
#include <cstdint>
#include <string>

#include "screen/screenState.h"

struct EntryState {
    int16_t cursorColumn = 0;    // cursor cell of the entry field, 1..9
    bool fieldEdited = false;    // the active entry field was typed into since it was taken
    bool beepEnabled = true;     // a rejected entry sounds the error beep
    std::string outputFileName;  // the name last given to the text file of saves and exports
};

struct EntryContext : ScreenContext {
    using ScreenContext::ScreenContext;
    EntryState entry;
};
