// The ASCII stand-ins for the code page 437 characters outside printable ASCII.
#include "frontends/terminal/asciiFallback.h"

namespace {

// Codes 0 to 31 (smileys, suits, notes, arrows), then 128 to 255 in rows of 32.
constexpr char lowCodes[] = " oo*****#o#*****><|!PS_|^v><L-^v";
constexpr char highCodes[] =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
    "aiounNao?--//!<>###|++++++|+++++"
    "++++-++++++++=+++++++++++++#####"
    "aBGpSsutFTOd8fen=+><||/~o..vn2# ";
static_assert(sizeof lowCodes == 32 + 1 && sizeof highCodes == 128 + 1);

}  // namespace

char asciiFallback(uint8_t code) {
    if (code < 32) return lowCodes[code];
    if (code == 127) return '^';  // the house
    if (code < 128) return static_cast<char>(code);
    return highCodes[code - 128];
}
