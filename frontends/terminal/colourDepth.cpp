// Choosing the colour depth from the terminfo entry: the only file that sees ncurses' headers.
#include "frontends/terminal/colourDepth.h"

#include <term.h>

#include <string_view>

namespace {

// What terminfo says of its whole cube: a 24-bit terminal lists 2^24 colours.
constexpr int directColours = 1 << 24;

// The Linux console by its names in terminfo ("linux", "linux-16color", "linux-c" …): it shows
// 38;5 and 38;2 only as the nearest of its own 16 colours, and 100–107 as dark backgrounds.
bool linuxConsole(const char* term) {
    std::string_view name = term != nullptr ? term : "";
    return name == "linux" || name.starts_with("linux-");
}

bool flagSet(const char* name) {
    return tigetflag(name) > 0;  // -1: no such flag in the entry, 0: not set
}

}  // namespace

ColourDepth colourDepthFor(const char* colorterm) {
    std::string_view value = colorterm != nullptr ? colorterm : "";
    bool full = value.find("truecolor") != std::string_view::npos || value.find("24bit") != std::string_view::npos;
    return full ? ColourDepth::trueColour : ColourDepth::colours256;
}

TerminalDescription describeTerminal(int descriptor) {
    TerminalDescription description;
    int error = 0;
    // With somewhere to put the error, setupterm reports a missing entry instead of ending the
    // process; it reads the entry and the window size and leaves the terminal's modes alone.
    if (setupterm(nullptr, descriptor, &error) != 0) return description;  // ERR: no usable entry
    description.found = true;
    description.colours = tigetnum("colors");
    if (description.colours < 0) description.colours = -1;  // -2: no such number in the entry
    description.directColour = flagSet("RGB") || flagSet("Tc");
    del_curterm(cur_term);
    return description;
}

// An entry that is missing is most often that of a terminal newer than this machine's database
// (over SSH, say), which shows at least the 16 colours nearly every terminal shows. An entry
// without colours (vt100, vt220) is believed: the program refuses it as a display without colour.
std::optional<ColourDepth> colourDepthOf(const TerminalDescription& description, const char* term,
                                         const char* colorterm) {
    if (!description.found) return ColourDepth::colours16;
    if (description.colours < 8) return std::nullopt;
    if (linuxConsole(term)) return ColourDepth::console16;
    if (description.colours >= directColours || description.directColour) return ColourDepth::trueColour;
    if (description.colours >= 256) return colourDepthFor(colorterm);
    return ColourDepth::colours16;
}
