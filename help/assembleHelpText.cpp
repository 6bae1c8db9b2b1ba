// Start-up assembly of the help text: the stored lines and headings placed into one heap block
// of fixed-length lines, and the read-out of one line.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "help/helpSource.h"
#include "help/helpText.h"
#include "platform/runtime.h"
#include "screen/cp437.h"

HelpContext::~HelpContext() {
    platform::releaseHeap(help.helpText);
}

namespace {

constexpr int blockLines = helpLineCount + 1;  // the last line stays blank
constexpr int recordLength = helpLineLength + 1;

// Source lines after which a blank line and a heading follow (heading 1 after line 7, ...).
constexpr std::array<int, 20> headingAfterLine{7,   11,  32,  41,  54,  56,  72,  105, 113, 118,
                                               130, 136, 140, 143, 149, 172, 179, 190, 222, 230};
// Source lines followed by one blank line only.
constexpr std::array<int, 2> blankAfterLine{0, 157};
// After this source line a second heading follows the first at once.
constexpr int doubleHeadingLine = 56;

char* lineAt(const HelpState& help, int line) {
    return help.helpText + line * recordLength + 1;
}

// The stored texts in the machine's code page, converted once for every start of the program
// (a short headless run spends a tenth of its time converting them otherwise).
template <size_t count>
const std::array<std::string, count>& inCodePage(const std::array<std::string_view, count>& utf8) {
    static const std::array<std::string, count> converted = [&utf8] {
        std::array<std::string, count> texts;
        for (size_t i = 0; i < count; ++i) texts[i] = cp437(utf8[i]);
        return texts;
    }();
    return converted;
}

// Puts a text at the start of a line; the rest of the line keeps its blanks.
void putText(HelpState& help, int line, std::string_view text) {
    std::memcpy(lineAt(help, line), text.data(), std::min<size_t>(text.size(), helpLineLength));
}

bool contains(const auto& table, int value) {
    return std::find(table.begin(), table.end(), value) != table.end();
}

}  // namespace

void assembleHelpText(HelpContext& ctx) {
    HelpState& help = ctx.help;
    platform::releaseHeap(help.helpText);
    help.helpText = static_cast<char*>(platform::allocateHeap(ctx.machine, blockLines * recordLength));
    if (help.helpText == nullptr) MIRDANOX_RUN_ERROR(platform::runError::heapOverflow);
    std::memset(help.helpText, ' ', blockLines * recordLength);
    for (int line = 0; line < blockLines; ++line)
        help.helpText[line * recordLength] = static_cast<char>(helpLineLength);

    const auto& sourceLines = inCodePage(helpSourceLines);
    const auto& headings = inCodePage(helpHeadings);
    int offset = 0;
    size_t heading = 0;
    for (int i = 0; i < helpSourceLineCount; ++i) {
        putText(help, i + offset, sourceLines[static_cast<size_t>(i)]);
        if (contains(blankAfterLine, i)) {
            offset += 1;
        } else if (contains(headingAfterLine, i)) {
            offset += 2;
            putText(help, i + offset, headings[heading++]);
            if (i == doubleHeadingLine) {
                putText(help, i + offset + 1, headings[heading++]);
                offset += 1;
            }
        }
    }
}

std::string helpLine(const HelpState& help, int line) {
    if (help.helpText == nullptr || line < 0 || line >= helpLineCount) return std::string(helpLineLength, ' ');
    return std::string(lineAt(help, line), helpLineLength);
}
