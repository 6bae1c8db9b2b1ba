// The drawing of one vertical resistor between the two bus lines, shared by both parallel tools.
#include "parallel/resistorDrawing.h"

#include <array>
#include <string>

#include "screen/cp437.h"
#include "screen/textScreen.h"

namespace {

// Rows 7..12 of one resistor; the label goes between the marks of row 10.
constexpr std::array<const char*, 6> stubRows{
    "0─────┬──", "    ┌─┴─┐", "R   │ R │", "X   │ ", "    └─┬─┘", "0─────┴──",
};

}  // namespace

void drawResistorStub(ScreenContext& ctx, int16_t offset, char label) {
    auto column = static_cast<uint8_t>(63 - offset);
    for (size_t i = 0; i < stubRows.size(); ++i) {
        std::string text = cp437(stubRows[i]);
        if (i == 3) text += std::string(1, label) + cp437(" │");
        drawText(ctx, column, static_cast<uint8_t>(7 + i), text);
    }
    if (label == '8' || label == 'B') {
        // The rightmost resistor: the bus lines turn down into it.
        auto corner = static_cast<uint8_t>(69 - offset);
        drawText(ctx, corner, 7, cp437("┐  "));
        drawText(ctx, corner, 12, cp437("┘  "));
    }
}
