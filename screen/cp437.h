// Screen texts are code page 437 bytes; the sources write them with the Unicode characters they
// show. cp437() turns such a UTF-8 text into its code page 437 bytes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

std::string cp437(std::string_view utf8);

// One code page 437 character as a one-byte text.
inline std::string cp437Char(uint8_t code) { return std::string(1, static_cast<char>(code)); }

namespace cp437Code {
constexpr uint8_t ohm = 0xEA, micro = 0xE6, degree = 0xF8, fullBlock = 0xDB, notes = 0x0E;
}
