// The export of the help text to MIRDANOX.DOC: 274 lines of 77 characters, each ended by CR LF.
#include <vector>

#include "entry/entryState.h"
#include "help/helpText.h"
#include "help/helpViewer.h"
#include "help/textFileWriter.h"
#include "platform/dos.h"

namespace {

constexpr const char* exportFileName = "MIRDANOX.DOC";
// The export needs more free clusters than this; a smaller rest is reported as a full disc.
constexpr uint64_t clustersNeeded = 45;

}  // namespace

void exportHelpText() {
    entry.statusCode = fileStatus::discFull;
    // When the drive cannot be asked the write goes ahead: a full disc is still caught there.
    platform::DiskFree space;
    if (platform::diskFree(space) && space.freeClusters <= clustersNeeded) return;
    entry.outputFileName = exportFileName;
    std::vector<std::string> lines;
    lines.reserve(helpLineCount);
    for (int line = 0; line < helpLineCount; ++line) lines.push_back(helpLine(line));
    entry.statusCode = writeTextFile(exportFileName, lines);
}
