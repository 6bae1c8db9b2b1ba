// The entry field of the parallel tools.
#include "parallel/parallelField.h"

#include "help/helpViewer.h"

namespace {

// Builds the field description that a tool hands to the entry editor with each key. Its callbacks
// only set the tool's flags, and the tool's loop does the drawing on its next pass.
constexpr uint8_t preferredValueRow = 28;

}  // namespace

FieldScreen parallelToolField(HelpContext& ctx, uint8_t row, ValueLimits limits, std::function<void()> takeEntry,
                              bool& rowsStale, bool& redraw) {
    FieldScreen field;
    field.fieldColumn = parallelFieldColumn;
    field.row = row;
    field.limits = limits;
    field.takeEntry = std::move(takeEntry);
    field.redrawAfterRejection = [&rowsStale] { rowsStale = true; };
    // The flag is set once the viewer returns, so the whole screen is painted again.
    field.openHelp = [&ctx, &redraw] {
        helpViewer(ctx);
        redraw = true;
    };
    field.preferredValueRow = preferredValueRow;
    return field;
}
