// What a run of the command left: the names in a folder, and the status line of its screen.
#include "tests/savedOutput.h"

#include <algorithm>
#include <system_error>

std::vector<std::string> entriesOf(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::string statusLine(const std::string& screen) {
    size_t at = 0;
    for (int row = 0; row < 28 && at != std::string::npos; ++row) at = screen.find('\n', at + 1);
    if (at == std::string::npos) return "<no screen>";
    std::string line = screen.substr(at + 1 + 25, 27);
    return line.erase(line.find_last_not_of(' ') + 1);
}
