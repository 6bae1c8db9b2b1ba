// Terminal input bytes to BIOS keystrokes: the escape sequences of xterm, VT220, rxvt and the
// Linux console, Alt+key as an ESC prefix or as 8-bit meta, UTF-8 or Latin-1 characters and
// control keys. Pure: no I/O, no clock.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontends/terminal/viewKeys.h"
#include "platform/keyboard.h"

// How the terminal sends what is not ASCII: as UTF-8 (in a UTF-8 locale), or a byte each.
enum class InputEncoding : uint8_t { utf8, eightBit };

class EscapeDecoder {
public:
    explicit EscapeDecoder(InputEncoding inputEncoding = InputEncoding::utf8) : encoding(inputEncoding) {}

    // Takes bytes as they come; the keys completed by them are appended to `keys`.
    void feed(std::string_view bytes, std::vector<platform::Keystroke>& keys);

    // True while the bytes so far may still grow into a longer sequence (an Esc may be the
    // start of one): the caller waits a short pause for more and then calls flush().
    // A sequence too long to be known is pending too: the pause ends it, so that the key after
    // the pause is not taken for its final byte.
    bool pending() const { return !held.empty() || discarding; }

    // The pause has passed: what is held counts as it stands (a lone Esc is the Esc key).
    void flush(std::vector<platform::Keystroke>& keys);

    // The view keys decoded since the last call (they are no keys of the program), each with
    // the number of keys `keys` held when it came in the feed or flush that decoded it.
    std::vector<ViewMove> takeViewMoves() { return std::exchange(viewMoves, {}); }

private:
    void decode(bool final, std::vector<platform::Keystroke>& keys);

    InputEncoding encoding;
    std::string held;
    bool discarding = false;  // within a sequence too long to be one this program knows
    std::vector<ViewMove> viewMoves;
};
