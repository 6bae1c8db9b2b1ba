// The value parser: clean-up, prefix factor, conversion and range test.
#include "engine/valueParser.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <version>

#include "engine/formatValue.h"

namespace engine {

namespace {

bool isNumberCharacter(char c) {
    return c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 'E';
}

// Scans from the last character to the first. A letter between digits that has no decimal
// point to its right becomes the point ("4k73" is 4.73 with the prefix k); the leftmost letter
// is the prefix, so a prefix letter overrides a unit character to its right.
void cleanUp(const std::string& cells, FieldReading& reading) {
    bool dotSeen = false, numberSeen = false;
    std::string kept;
    for (auto i = cells.size(); i-- > 0;) {
        char c = cells[i];
        if (isNumberCharacter(c)) {
            numberSeen = true;
            if (c == '.') dotSeen = true;
            kept += c;
            continue;
        }
        if (c == ' ') continue;
        reading.prefix = c;
        if (numberSeen && !dotSeen) {
            kept += '.';
            dotSeen = true;
        }
    }
    reading.cleanText.assign(kept.rbegin(), kept.rend());
}

// "T" 1e12 down to "a" 1e-18; any other character stands for the factor 1.
long double prefixFactor(char prefix) {
    long double factor = 1e12L;
    for (int i = 10; i >= 0; --i) {
        if (prefixLetters[i] == prefix) return factor;
        factor /= 1000;
    }
    return 1;
}

// Optional sign, digits with at most one decimal point (at least one digit), then optionally
// "E" with an optionally signed integer, and nothing after it.
bool isDecimalNumber(const std::string& text) {
    size_t i = 0, n = text.size();
    if (i < n && text[i] == '-') ++i;
    size_t digits = 0;
    bool point = false;
    for (; i < n && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            if (point) return false;
            point = true;
        } else if (text[i] == '-') {
            return false;
        } else {
            ++digits;
        }
    }
    if (digits == 0) return false;
    if (i == n) return true;
    ++i;
    if (i < n && text[i] == '-') ++i;
    if (i == n) return false;
    for (; i < n; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// A field holds nine characters, so the digits before "E" lie within 10^±9 and an exponent of
// at most 4000 keeps the conversion far inside the range of the number type: nothing overflows
// or underflows on the way, and no arithmetic fault can arise from a typed text.
constexpr long exponentBound = 4000;

bool exponentWithinBound(const std::string& text) {
    size_t e = text.find('E');
    if (e == std::string::npos) return true;
    std::string digits = text.substr(e + 1);
    if (!digits.empty() && digits[0] == '-') digits.erase(0, 1);
    return digits.size() <= 4 && std::strtol(digits.c_str(), nullptr, 10) <= exponentBound;
}

// Values beyond what the stored doubles hold, at either end, can pass no range test and are not
// values: a magnitude too small for a double would be stored as 0.
bool convert(const std::string& text, long double factor, long double& value) {
    if (!isDecimalNumber(text) || !exponentWithinBound(text)) return false;
    long double number = 0;
#if defined(__cpp_lib_to_chars)
    auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
#else
    // A standard library without the floating-point from_chars: strtold rounds the same checked
    // decimal text to the same nearest value (the program never leaves the "C" locale), and
    // reports a value out of range as from_chars does.
    char* end = nullptr;
    errno = 0;
    number = std::strtold(text.c_str(), &end);
    if (errno == ERANGE || end != text.c_str() + text.size()) return false;
#endif
    value = number * factor;
    const long double magnitude = std::fabs(value);
    return magnitude <= DBL_MAX && (magnitude == 0 || magnitude >= DBL_MIN);
}

}  // namespace

FieldReading readFieldValue(const std::string& cells) {
    FieldReading reading;
    cleanUp(cells, reading);
    reading.factor = prefixFactor(reading.prefix);
    long double value = 0;
    reading.converted = convert(reading.cleanText, reading.factor, value);
    reading.value = reading.converted ? value : 0;
    return reading;
}

// No field takes 0 or less, and a text that is no number reads as 0: a lower limit so small
// that it is shown (and read back) as 0 must not let such an entry through.
bool withinFieldLimits(long double value, double fieldMin, double fieldMax) {
    return value > 0 && value * 1.0003L >= fieldMin && value <= fieldMax * 1.0003L;
}

}  // namespace engine
