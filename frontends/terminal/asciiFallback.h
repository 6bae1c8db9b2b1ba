// What a terminal that is not set up for UTF-8 is sent for each code page 437 character: the
// character itself for printable ASCII, else the ASCII character that looks most like it (box
// lines as - = | +, blocks as #, accented letters without their accents, Ω as O, µ as u).
#pragma once
#include <cstdint>

char asciiFallback(uint8_t code);
