// Writes a whole text file into the current directory in one go, for the help export and the
// pad save. A failed write or close removes what was written and is reported, never fatal.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The outcomes as the status line's codes (" File saved as ", " Disc is full ", " File error! ").
namespace fileStatus {
constexpr uint8_t saved = 1, discFull = 2, fileError = 3;
}

// Creates `name` (replacing a file of that name) and writes every line followed by CR LF.
// Returns saved, discFull when the disc ran out of space, or fileError.
uint8_t writeTextFile(const std::string& name, const std::vector<std::string>& lines);
