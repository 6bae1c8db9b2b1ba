// Reading a value from the text of an entry field: the clean-up that finds the prefix letter and
// the decimal point, the prefix factor and the conversion, and the range test.
#pragma once
#include <string>

namespace engine {

struct FieldReading {
    std::string cleanText;   // what is left for the conversion: "-", ".", digits and "E"
    char prefix = ' ';       // the leftmost character that is neither part of a number nor blank
    long double factor = 1;  // the factor of the prefix letter, 1 for anything else
    bool converted = false;  // the clean text is a number within range
    long double value = 0;   // the number times the factor; 0 when the text is not a number
};

FieldReading readFieldValue(const std::string& cells);

// The range test with its tolerance of 0.03 % at both ends, so that a limit read back from its
// rounded display still admits the value it came from.
bool withinFieldLimits(long double value, double fieldMin, double fieldMax);

}  // namespace engine
