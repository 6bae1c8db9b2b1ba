// What a run of the command left: the names in a folder, and the status line of the screen it
// wrote on standard output.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The names in `folder`, sorted; none when it cannot be read.
std::vector<std::string> entriesOf(const std::filesystem::path& folder);

// Row 28, the status line, of a screen written to standard output, without its trailing blanks.
std::string statusLine(const std::string& screen);
