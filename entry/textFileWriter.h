// Writing a whole text file in one operation through the shared text file, with the outcome left
// as the status message that showStatus reports. Used by the pad save and the help export.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace statusMessage {
constexpr uint8_t none = 0, saved = 1, discFull = 2, fileError = 3;
}

// Writes `lines` to the file `name` in the current directory, each ended by CR LF, unless the drive
// has `reserveClusters` clusters free or fewer; the file replaces one of the same name. Sets
// entry.statusCode, and entry.outputFileName once the free-space test has passed. A write or close
// that fails removes the partial file and reports " Disc is full " when the drive is full,
// " File error! " otherwise.
void saveTextFile(const std::string& name, const std::vector<std::string>& lines,
                  uint64_t reserveClusters);
