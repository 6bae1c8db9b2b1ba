// Values on the command line: the forms an entry field takes (4k7, 0M1, 1E5, 4,7k, the prefix
// letters), the limits as the screens show them, and the screens' texts in UTF-8.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/padLimits.h"

namespace calc {

// The value of a command-line text read as an entry field reads its cells, after the keyboard's
// translation (a comma is the decimal point, "u" is micro, "K" kilo); µ and Ω may be given in
// UTF-8. Nothing for a text that is not a number, or that holds a character no field could.
std::optional<long double> readCommandValue(std::string_view text);

// The limits as the pad screen shows them and reads them back: rounded to the digits shown.
engine::ValueLimits shownLimits(engine::ValueLimits limits, uint8_t unitChar);

// "1.000 Ω to 10.00 kΩ": limits in the screens' form, in UTF-8.
std::string limitsText(engine::ValueLimits limits, uint8_t unitChar);

// The screens' code page 437 text in UTF-8.
std::string utf8Text(std::string_view cp437);

// A value in the screens' form without its padding ("61.11 Ω", "10.00 mW"), in UTF-8.
std::string shownValue(double value, uint8_t unitChar);

}  // namespace calc
