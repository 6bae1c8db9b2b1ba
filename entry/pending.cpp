// Stand-ins for value entry until it is built.
#include <cstdio>

#include "entry/entryState.h"
#include "entry/fieldEditor.h"
#include "entry/formatValue.h"
#include "entry/preferredValue.h"

// Gives the value-entry calls bodies that do nothing, so keys leave the field as it was; only
// formatValue yields a result.
EntryState entry;
const char prefixLetters[13] = {'a', 'f', 'p', 'n', '\xE6', 'm', ' ', 'k', 'M', 'G', 'T', 'd', ':'};

std::string formatValue(double value, uint8_t unitChar) {
    char text[32];
    // Three significant digits, right-aligned in seven cells: 0.5 with 'W' gives "    0.5  W".
    std::snprintf(text, sizeof text, "%7.3g  %c", value, unitChar);
    entry.widthExtra = 0;
    return text;
}
void handleTypedKey(uint8_t, uint8_t, ScreenKind) {}
void handleEditKey(uint8_t, uint8_t, uint8_t) {}
void shiftFieldCells(uint8_t, uint8_t, uint8_t) {}
void acceptField(uint8_t, uint8_t) {}
void showStatus() {}
void findPreferredValue() {}
