// The help viewer: pages of 28 lines of the help text, paging keys, the export key, and the
// way back to the calling screen.
#include "help/helpViewer.h"

#include <algorithm>
#include <array>

#include "help/helpText.h"
#include "screen/cp437.h"
#include "screen/describe.h"
#include "screen/keys.h"
#include "screen/textScreen.h"

namespace {

constexpr int pageRows = 28;
constexpr int pageStep = 27;  // consecutive pages share one line
constexpr int lastTopLine = helpLineCount - pageRows;
constexpr const char* footer = "Use Page Up/Down, Home/End ↑↓ or Space Bar, other key to exit";

constexpr uint8_t titleColour = 10, headingColour = 3, subheadingColour = 14, plainColour = 15;
constexpr std::array<int, 10> headingLines{10, 16, 39, 69, 103, 168, 207, 216, 263, 273};
constexpr std::array<int, 16> subheadingLines{50,  65,  70,  88,  112, 113, 114, 123,
                                              133, 140, 154, 162, 173, 181, 191, 229};

uint8_t lineColour(int line) {
    if (line == 0) return titleColour;
    if (std::find(headingLines.begin(), headingLines.end(), line) != headingLines.end()) return headingColour;
    if (std::find(subheadingLines.begin(), subheadingLines.end(), line) != subheadingLines.end())
        return subheadingColour;
    return plainColour;
}

void drawPage(HelpContext& ctx) {
    for (int row = 0; row < pageRows; ++row) {
        int line = ctx.help.helpTopLine + row;
        uint8_t colour = lineColour(line);
        if (colour == plainColour)
            drawText(ctx, 1, static_cast<uint8_t>(row), helpLine(ctx.help, line));
        else
            writeColourText(ctx, 1, static_cast<uint8_t>(row), colour, helpLine(ctx.help, line));
    }
}

// The new top line for a paging key; false for a key that leaves the viewer.
bool pagingKey(const Key& key, int& top) {
    if (key.character == keyChar::space) {
        top += pageStep;
        if (top == helpLineCount - 1) top = 0;  // Space on the last page goes back to the first
        return true;
    }
    if (!key.extended()) return false;
    switch (key.scanCode) {
    case scan::up: top -= 1; return true;
    case scan::down: top += 1; return true;
    case scan::pageUp: top -= pageStep; return true;
    case scan::pageDown: top += pageStep; return true;
    case scan::home: top = 0; return true;
    case scan::end: top = lastTopLine; return true;
    default: return false;
    }
}

// The viewer's title is the text's first line; where the page stands in the text.
void describeHelp(HelpContext& ctx) {
    platform::ScreenDescription description;
    description.title = describedWords(helpLine(ctx.help, 0));
    description.helpLine = ctx.help.helpTopLine;
    description.helpLines = helpLineCount;
    publishDescription(ctx, std::move(description));
}

}  // namespace

void helpViewer(HelpContext& ctx) {
    // The key that closes the help is used up here: an entry screen goes on with its own key
    // after F1 and must not act on that key as well (F6, F10 or Alt+C would change the design).
    clearWindow(ctx, 0, {0, 0, 79, 28});
    drawText(ctx, 5, 29, cp437(footer));
    for (;;) {
        drawPage(ctx);
        describeHelp(ctx);
        waitForKey(ctx, 0, 30);
        const Key key = readKey(ctx);
        clearWindow(ctx, 0, {25, 28, 52, 28});
        int top = ctx.help.helpTopLine;
        if (key.character == 'S' || key.character == 'W') {
            showStatus(ctx, exportHelpText(ctx));
        } else if (!pagingKey(key, top)) {
            break;
        }
        ctx.help.helpTopLine = static_cast<int16_t>(std::clamp(top, 0, lastTopLine));
    }
    clearWindow(ctx, 0, {0, 0, 79, 28});
    clearWindow(ctx, 0, {0, 29, 68, 29});
}
