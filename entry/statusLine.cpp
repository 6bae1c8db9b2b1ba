// The one-shot status message on row 28: what became of the last file written.
#include <array>

#include "entry/entryState.h"
#include "entry/fieldEditor.h"
#include "screen/textScreen.h"

namespace {

// Indexed by entry.statusCode; 0 is "no message".
constexpr std::array<const char*, 4> statusMessages{"", " File saved as ", " Disc is full ",
                                                    " File error! "};
constexpr size_t shownNameLength = 13;

}  // namespace

void showStatus() {
    if (entry.statusCode == 0) return;
    if (entry.statusCode < statusMessages.size()) {
        std::string text = statusMessages[entry.statusCode];
        text += entry.outputFileName.substr(0, shownNameLength);
        writeColourText(25, 28, barColour, text);
    }
    entry.statusCode = 0;
}
