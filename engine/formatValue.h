// The engineering value formatter: a right-aligned number of four significant digits, a blank,
// a prefix letter and a unit character, 9 characters in all (10 when wider), in code page 437.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Unit characters: Ω, "B" (shown as dB), "1" (a ratio, shown as :1), watts and volts.
namespace unit {
constexpr uint8_t ohm = 0xEA, decibel = 'B', ratio = '1', watt = 'W', volt = 'V';
}

// "a" 1e-18 .. "T" 1e12, then "d" (before "B") and ":" (before "1"); code page 437 (µ is 0xE6).
extern const char prefixLetters[13];

enum class PreferredSeries : uint8_t { none, onePercent, fivePercent };

struct FormatOptions {
    bool wider = false;  // one character wider
    // A preferred value: one decimal fewer for the 1 % series, two fewer for the 5 % series.
    PreferredSeries preferred = PreferredSeries::none;
    // A value too large to show (an unset value) shows no unit either.
    bool blankUnsetUnit = false;
};

std::string formatValue(double value, uint8_t unitChar, FormatOptions options = {});

}  // namespace engine
