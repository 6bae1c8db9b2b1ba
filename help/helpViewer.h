// The help viewer and the export of the help text.
#pragma once

void helpViewer();
void exportHelpText();
