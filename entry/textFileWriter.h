// Writing a whole text file in one operation, with the outcome that the status line reports.
// Used by the pad save and the help export.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "entry/entryState.h"
#include "platform/dos.h"

enum class FileStatus : uint8_t {
    saved,
    discFull,
    fileError,
    nameTaken,  // a new name was asked for and another save took it meanwhile: nothing was written
};

// Writes `lines` to the file `name` in the machine's file folder, each ended by CR LF, unless the drive
// has `reserveClusters` clusters free or fewer; the file takes its name as `placement` says, whole
// or not at all. Once the free-space test has passed, `name` becomes the name the status line
// shows. A write that fails leaves nothing and reports " Disc is full " when the drive is full
// (or the quota used up), " File error! " otherwise (a file-size limit among them).
FileStatus saveTextFile(EntryContext& ctx, const std::string& name, const std::vector<std::string>& lines,
                        uint64_t reserveClusters, platform::Placement placement = platform::Placement::replace);

// A file that cannot be written under `name` for a reason found before it was begun.
FileStatus reportFileError(EntryContext& ctx, const std::string& name);

// Shows the status message of a save or export on row 28, followed by the name last given to the
// text file (cut to 13 characters). It stays until a screen clears that area.
void showStatus(EntryContext& ctx, FileStatus status);
