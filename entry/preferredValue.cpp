// The preferred-value line: the closest series value and its label.
#include "entry/preferredValue.h"

#include <string>

#include "engine/formatValue.h"
#include "engine/preferredValue.h"
#include "screen/textScreen.h"

namespace {

// Finds the closest series resistor to a value and draws it with its label on the caller's row.
// When there is no choice it draws nothing, and the row keeps what it showed.
constexpr uint8_t labelColumn = 26, valueColumn = 44;

}  // namespace

void findPreferredValue(ScreenContext& ctx, long double value, uint8_t row) {
    engine::PreferredChoice choice = engine::choosePreferredValue(value);
    if (!choice.found) return;
    engine::FormatOptions options;
    options.preferred = choice.fivePercent ? engine::PreferredSeries::fivePercent : engine::PreferredSeries::onePercent;
    drawText(ctx, valueColumn, row,
             engine::formatValue(static_cast<double>(choice.ohms()), engine::unit::ohm, options));
    // Both labels are 19 characters, columns 26 to 44, so the label, drawn second, covers the
    // value's first cell.
    drawText(ctx, labelColumn, row, choice.fivePercent ? "Closest 5% resistor" : "Closest 1% resistor");
}
