// The entry field both parallel tools use: the same column, the preferred value on row 28, help
// on F1, and the tool's rows drawn afresh after a rejection.
#pragma once
#include <functional>

#include "entry/fieldEditor.h"
#include "help/helpText.h"

constexpr uint8_t parallelFieldColumn = 39;  // the field's cells are columns 40..48

// `rowsStale` and `redraw` are the tool's own flags; they must outlive the returned field.
FieldScreen parallelToolField(HelpContext& ctx, uint8_t row, ValueLimits limits, std::function<void()> takeEntry,
                              bool& rowsStale, bool& redraw);
