// The state of value entry and display: formatter flags, the entry field, the status line.
#pragma once
#include <cstdint>
#include <string>

struct EntryState {
    int16_t widthExtra = 0;            // one-shot: the next formatValue is one character wider
    uint8_t preferredMode = 0;         // formatValue shows a preferred value (fewer decimals)
    uint8_t preferredFivePercent = 0;  // with preferredMode: 5 % series (else 1 %)
    uint8_t keepUnsetUnit = 0;         // an unset value keeps its unit while the menu is drawn
    int16_t cursorColumn = 0;          // cursor cell of the entry field, 1..9
    uint8_t entryRejected = 0;         // the last range-tested acceptField rejected its value
    long double enteredValue = 0;      // result of the last acceptField, in base units
    std::string typedCharText = " ";   // the text through which a typed character is drawn
    uint8_t statusCode = 0;            // pending status message: 0 none, 1 saved, 2 full, 3 error
    std::string outputFileName;        // the name last assigned to the shared text file
    std::string preferredLabel = "Closest 1% resistor";
};

extern EntryState entry;
