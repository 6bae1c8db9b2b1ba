// The status message on row 28: what became of the last file written.
#include <array>

#include "entry/textFileWriter.h"
#include "screen/textScreen.h"

namespace {

// By FileStatus.
constexpr std::array<const char*, 3> statusMessages{" File saved as ", " Disc is full ", " File error! "};
constexpr size_t shownNameLength = 13;

}  // namespace

void showStatus(EntryContext& ctx, FileStatus status) {
    // A taken name is retried under the next one by the caller; it never reaches the screen.
    if (status == FileStatus::nameTaken) status = FileStatus::fileError;
    std::string text = statusMessages[static_cast<size_t>(status)];
    text += ctx.entry.outputFileName.substr(0, shownNameLength);
    showStatusText(ctx, text);
}
