// The help viewer and the export of the help text.
#pragma once

#include "entry/textFileWriter.h"
#include "help/helpText.h"

// Shows the help text until a key other than a paging key; the screen under it is cleared, so
// the caller draws itself afresh.
void helpViewer(HelpContext& ctx);
FileStatus exportHelpText(HelpContext& ctx);
