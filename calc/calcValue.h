// Values on the command line: the forms an entry field takes (4k7, 0M1, 1E5, 4,7k, the prefix
// letters), the limits as the screens show them, and the screens' texts in UTF-8.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/padLimits.h"

namespace calc {

// What an option's value measures: the unit it may be written with and the letters it takes.
enum class Quantity : uint8_t { resistance, attenuation, power, voltage, frequency, inductance, capacitance, percent };

struct ReadValue {
    long double value = 0;  // in the option's own unit; in watts when `watts` is set
    bool watts = false;     // a level given in dBm or dBW
};

// The value of a command-line text, exactly: the number as an entry field takes it (digits, a
// point or comma, "E" with an exponent that may have a sign, one prefix letter as a field reads
// it, "u" for micro, "K" for kilo; an attenuation takes no prefix letter), then optionally the
// unit of `quantity` as a suffix ("20dB", "50ohm", "50Ω", "10W", "7.1V", "145MHz", "5nH",
// "0.3pF", "1%"), and, with `levels`, a power in dBm or dBW ("30dBm", "-10dBW"). A resistance
// also takes "R" as its decimal point ("4R7"). Nothing for any other text.
std::optional<ReadValue> readCalcValue(std::string_view text, Quantity quantity, bool levels = false);

// The limits as the pad screen shows them and reads them back: rounded to the digits shown.
engine::ValueLimits shownLimits(engine::ValueLimits limits, uint8_t unitChar);

// "1.000 Ω to 10.00 kΩ": limits in the screens' form, in UTF-8.
std::string limitsText(engine::ValueLimits limits, uint8_t unitChar);

// The screens' code page 437 text in UTF-8.
std::string utf8Text(std::string_view cp437);
void appendUtf8Text(std::string_view cp437, std::string& out);

// A value in the screens' form without its padding ("61.11 Ω", "10.00 mW"), in UTF-8.
std::string shownValue(double value, uint8_t unitChar);

}  // namespace calc
