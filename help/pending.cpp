// Stand-ins for the help text and viewer until they are built.
#include <cstring>

#include "help/helpText.h"
#include "help/helpViewer.h"
#include "platform/runtime.h"
#include "shell/notBuiltYet.h"

HelpState helpState;

void assembleHelpText() {
    helpState.helpText = static_cast<char*>(platform::allocateHeap(275 * 78));
    if (helpState.helpText == nullptr) MIRDANOX_RUN_ERROR(platform::runError::heapOverflow);
    std::memset(helpState.helpText, ' ', 275 * 78);
}
std::string helpLine(int) { return std::string(77, ' '); }
void helpViewer() { notBuiltYetScreen("Help and information"); }
void exportHelpText() {}
