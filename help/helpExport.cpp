// The export of the help text to MIRDANOX.DOC: 274 lines of 77 characters, each ended by CR LF.
#include <vector>

#include "entry/textFileWriter.h"
#include "help/helpText.h"
#include "help/helpViewer.h"

namespace {

constexpr const char* exportFileName = "MIRDANOX.DOC";
// The export needs more free clusters than this; a smaller rest is reported as a full disc.
constexpr uint64_t reserveClusters = 45;

}  // namespace

FileStatus exportHelpText(HelpContext& ctx) {
    std::vector<std::string> lines;
    lines.reserve(helpLineCount);
    for (int line = 0; line < helpLineCount; ++line) lines.push_back(helpLine(ctx.help, line));
    return saveTextFile(ctx, exportFileName, lines, reserveClusters);
}
