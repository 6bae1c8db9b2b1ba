// The colour menu: the six user colour slots chosen live, each change applied to the palette
// at once so that the whole screen shows it while the user chooses.
#include "colours/colourMenu.h"

#include <array>

#include "screen/banner.h"
#include "screen/cp437.h"
#include "screen/keys.h"
#include "screen/palette.h"
#include "screen/screenState.h"
#include "screen/textScreen.h"

ColourMenuState colourMenuState;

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

void drawStaticPart() {
    drawBanner(14, 7, 1, "COLOUR MENU");
    drawText(32, 21, "Press Esc to exit");
    drawText(31, 23, "F12 default colours");
    drawFrame({29, 10, 50, 19});
    drawText(33, 11, cp437("Colour number  ▼"));
    for (int row = firstRow; row <= lastRow + 1; ++row) drawText(labelColumn, static_cast<uint8_t>(row), label(row));
}

void drawNumbers() {
    for (int row = firstRow; row <= lastRow; ++row)
        drawText(numberColumn, static_cast<uint8_t>(row), paddedNumber(colourSlot(row), false, ' '));
}

void stepColour(int step) {
    uint8_t& slot = colourSlot(colourMenuState.colourMenuRow);
    slot = static_cast<uint8_t>((slot + step) & 15);
    applyPalette();
    drawNumbers();
}

}  // namespace

void colourMenu() {
    drawStaticPart();
    const bool savedInsertMode = screen.insertMode;
    screen.insertMode = true;
    drawNumbers();
    for (;;) {
        for (const ColouredLabel& coloured : colouredLabels)
            writeColourText(labelColumn, coloured.row, coloured.colour, label(coloured.row));
        waitForKey(31, static_cast<uint8_t>(colourMenuState.colourMenuRow));
        const Key key = readKey();
        if (key.character == keyChar::escape) break;
        if (!key.extended()) continue;
        int16_t& row = colourMenuState.colourMenuRow;
        switch (key.scanCode) {
        case scan::f12:
            restoreDefaultColours();
            drawNumbers();
            break;
        case scan::up:
            if (--row < firstRow) row = lastRow;
            break;
        case scan::down:
            if (++row > lastRow) row = firstRow;
            break;
        case scan::left: stepColour(-1); break;
        case scan::right: stepColour(+1); break;
        default: break;
        }
    }
    screen.insertMode = savedInsertMode;
}
