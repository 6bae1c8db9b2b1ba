// Names and plain numbers shared by the pad outputs.
#include <charconv>

#include "calc/padOutput.h"

namespace calc {

// Turns pad types into their fixed output names and numbers into short text; in both name switches
// the last enumerator breaks out to the final return, so every path yields a string.
const char* padName(engine::PadType type) {
    switch (type) {
    case engine::PadType::tee: return "tee";
    case engine::PadType::balanced: return "balanced";
    case engine::PadType::pi: break;
    }
    return "pi";
}

const char* networkPadName(engine::NetworkPadType type) {
    using engine::NetworkPadType;
    switch (type) {
    case NetworkPadType::bridgedTee: return "bridged-tee";
    case NetworkPadType::hPad: return "h-pad";
    case NetworkPadType::lPad: return "l-pad";
    case NetworkPadType::splitter: return "splitter";
    case NetworkPadType::pi: return "pi";
    case NetworkPadType::tee: return "tee";
    case NetworkPadType::balanced: break;
    }
    return "balanced";
}

// to_chars ignores the locale, so the decimal point stays a point, and it writes no terminator,
// hence the append up to result.ptr. Trailing zeros go: 50 gives "50", a third gives
// "0.333333333333".
void appendNumber(double value, std::string& out) {
    char digits[32];
    auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 12);
    out.append(digits, result.ptr);
}

}  // namespace calc
