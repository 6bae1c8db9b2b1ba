// The colour menu: the six user colour slots chosen live, each change applied to the palette
// at once so that the whole screen shows it while the user chooses.
#include "colours/colourMenu.h"

#include <array>

#include "screen/banner.h"
#include "screen/cp437.h"
#include "screen/describe.h"
#include "screen/keys.h"
#include "screen/palette.h"
#include "screen/textScreen.h"

namespace {

constexpr int16_t firstRow = 12, lastRow = 17;  // the rows are the slot numbers
constexpr uint8_t labelColumn = 33, numberColumn = 46;

// Labels of rows 12 to 18; the last row is the key hint.
constexpr std::array<const char*, 7> colourLabels{"Background...", "Text colour..", "Ohms colour..", "Power colour ",
                                                  "Menu bar text", "Bar backgrnd ", "Use ←↑↓→ F12 "};

// Labels shown in the colour they choose: the ohms and power indices and the bar form.
struct ColouredLabel {
    uint8_t row, colour;
};
constexpr std::array<ColouredLabel, 3> colouredLabels{{{14, 13}, {15, 12}, {17, barColour}}};

std::string label(int row) {
    return cp437(colourLabels[static_cast<size_t>(row - firstRow)]);
}

constexpr const char* title = "COLOUR MENU";

void drawStaticPart(ScreenContext& ctx) {
    drawBanner(ctx, 14, 7, 1, title);
    drawText(ctx, 32, 21, "Press Esc to exit");
    drawText(ctx, 31, 23, "F12 default colours");
    drawFrame(ctx, {29, 10, 50, 19});
    drawText(ctx, 33, 11, cp437("Colour number  ▼"));
    for (int row = firstRow; row <= lastRow + 1; ++row)
        drawText(ctx, labelColumn, static_cast<uint8_t>(row), label(row));
}

void drawNumbers(ScreenContext& ctx) {
    for (int row = firstRow; row <= lastRow; ++row)
        drawText(ctx, numberColumn, static_cast<uint8_t>(row), paddedNumber(colourSlot(ctx.screen, row), false, ' '));
}

void stepColour(ScreenContext& ctx, const ColourMenuState& menu, int step) {
    uint8_t& slot = colourSlot(ctx.screen, menu.colourMenuRow);
    slot = static_cast<uint8_t>((slot + step) & 15);
    applyPalette(ctx);
    drawNumbers(ctx);
}

// The six slots as a menu whose items show their colour numbers; the cursor marks the selected.
void describeColourMenu(ScreenContext& ctx, const ColourMenuState& menu) {
    platform::ScreenDescription description;
    description.title = title;
    for (int row = firstRow; row <= lastRow; ++row) {
        platform::DescribedItem item = describedItem("", label(row), std::string::npos, row == menu.colourMenuRow,
                                                     labelColumn, static_cast<uint8_t>(row));
        item.value = describedWords(shownText(ctx, numberColumn - 1, static_cast<uint8_t>(row), 3));
        description.menu.push_back(item);
    }
    publishDescription(ctx, std::move(description));
}

}  // namespace

void colourMenu(ScreenContext& ctx, ColourMenuState& menu) {
    ScreenState& screen = ctx.screen;
    drawStaticPart(ctx);
    const bool savedInsertMode = screen.insertMode;
    screen.insertMode = true;
    drawNumbers(ctx);
    for (;;) {
        for (const ColouredLabel& coloured : colouredLabels)
            writeColourText(ctx, labelColumn, coloured.row, coloured.colour, label(coloured.row));
        describeColourMenu(ctx, menu);
        waitForKey(ctx, 31, static_cast<uint8_t>(menu.colourMenuRow));
        const Key key = readKey(ctx);
        if (key.character == keyChar::escape) break;
        if (!key.extended()) continue;
        int16_t& row = menu.colourMenuRow;
        switch (key.scanCode) {
        case scan::f12:
            restoreDefaultColours(ctx);
            drawNumbers(ctx);
            break;
        case scan::up:
            if (--row < firstRow) row = lastRow;
            break;
        case scan::down:
            if (++row > lastRow) row = firstRow;
            break;
        case scan::left: stepColour(ctx, menu, -1); break;
        case scan::right: stepColour(ctx, menu, +1); break;
        default: break;
        }
    }
    screen.insertMode = savedInsertMode;
}
