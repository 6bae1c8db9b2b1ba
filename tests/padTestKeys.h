// Key-script pieces shared by the pad screen tests.
#pragma once
#include <string>

// Types `value` from the first cell of the entry field and blanks over the rest.
inline std::string typeValue(const std::string& value) {
    std::string keys = " Home type:" + value;
    for (size_t i = value.size(); i < 9; ++i) keys += " Space";
    return keys + " ";
}

// The same, then Enter.
inline std::string enterValue(const std::string& value) { return typeValue(value) + "Enter "; }

// Number of screen cells a UTF-8 text takes.
inline int cellCount(const std::string& utf8) {
    int cells = 0;
    for (unsigned char c : utf8) cells += (c & 0xC0) != 0x80;
    return cells;
}
