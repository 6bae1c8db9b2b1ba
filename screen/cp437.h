// Screen texts are code page 437 bytes; the sources write them with the Unicode characters they
// show. cp437() turns such a UTF-8 text into its code page 437 bytes; utf8ToCp437() does the same
// for text from outside (key scripts, typed characters) and refuses what it cannot turn.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

std::string cp437(std::string_view utf8);

// UTF-8 text to code page 437 codes; false when the text is not UTF-8 or a character has no code
// page 437 code.
bool utf8ToCp437(std::string_view utf8, std::string& codes);

// Code page 437 text as the UTF-8 of the characters it shows; code 0 as a blank.
std::string utf8FromCp437(std::string_view codes);

// A Unicode character (below U+10000) appended as UTF-8.
void appendUtf8(std::string& out, uint32_t point);

// One code page 437 character as a one-byte text.
inline std::string cp437Char(uint8_t code) {
    return std::string(1, static_cast<char>(code));
}

namespace cp437Code {
constexpr uint8_t ohm = 0xEA, micro = 0xE6, degree = 0xF8, fullBlock = 0xDB, notes = 0x0E;
}
