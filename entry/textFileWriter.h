// Writing a whole text file in one operation through the shared text file, with the outcome left
// as the status message that showStatus reports. Used by the pad save and the help export.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos.h"

namespace statusMessage {
constexpr uint8_t none = 0, saved = 1, discFull = 2, fileError = 3;
}

// Writes `lines` to the file `name` in the current directory, each ended by CR LF, unless the drive
// has `reserveClusters` clusters free or fewer; the file takes its name as `placement` says, whole
// or not at all. Sets entry.statusCode, and entry.outputFileName once the free-space test has
// passed. A write that fails leaves nothing and reports " Disc is full " when the drive is full,
// " File error! " otherwise. False only when, for Placement::newName, the name exists by the time
// the file is done: nothing is written then and the caller may try another name.
bool saveTextFile(const std::string& name, const std::vector<std::string>& lines, uint64_t reserveClusters,
                  platform::Placement placement = platform::Placement::replace);

// A file that cannot be written under `name` for a reason found before it was begun.
void reportFileError(const std::string& name);
