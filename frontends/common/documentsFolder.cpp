// Finding the documents folder from the environment, the password database and user-dirs.dirs.
#include "frontends/common/documentsFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

bool isAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// `relative` (which may be empty) in the folder `home`.
std::string inHome(const std::string& home, std::string_view relative) {
    std::string folder = withoutTrailingSlashes(home);
    if (folder != "/") folder += "/";
    return folder += relative;
}

// The value of one line `XDG_DOCUMENTS_DIR="…"` as xdg-user-dirs reads it: blanks allowed
// around the '=', a backslash takes the next character as it is, the value ends at the closing
// quote. False for a line of another name or form, or whose value is neither "$HOME/…" nor an
// absolute path.
bool documentsLine(std::string_view line, const std::string& home, std::string& folder) {
    constexpr std::string_view name = "XDG_DOCUMENTS_DIR";
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string_view::npos || line.substr(at, name.size()) != name) return false;
    at = line.find_first_not_of(" \t", at + name.size());
    if (at == std::string_view::npos || line[at] != '=') return false;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string_view::npos || line[at] != '"') return false;
    std::string_view value = line.substr(at + 1);
    std::string path;
    if (value.starts_with("$HOME/")) {
        path = inHome(home, "");
        value.remove_prefix(6);
    } else if (!value.starts_with("/")) {
        return false;
    }
    for (size_t n = 0; n < value.size() && value[n] != '"'; ++n) {
        if (value[n] == '\\' && n + 1 < value.size()) ++n;
        path += value[n];
    }
    folder = std::move(path);
    return true;
}

}  // namespace

std::string documentsFolderIn(const std::string& userDirs, const std::string& home) {
    std::string folder;
    std::istringstream lines(userDirs);
    for (std::string line; std::getline(lines, line);) documentsLine(line, home, folder);
    if (!folder.empty() && withoutTrailingSlashes(folder) == withoutTrailingSlashes(home)) return "";
    return folder;
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (isAbsolute(home)) return home;
    const passwd* user = getpwuid(getuid());
    if (user != nullptr && isAbsolute(user->pw_dir)) return user->pw_dir;
    return "";
}

std::string documentsFolder() {
    const std::string home = homeFolder();
    if (home.empty()) return "";
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const std::string config = isAbsolute(configHome) ? std::string(configHome) : home + "/.config";
    std::ifstream file(config + "/user-dirs.dirs");
    std::ostringstream text;
    text << file.rdbuf();
    std::string folder = documentsFolderIn(text.str(), home);
    return folder.empty() ? inHome(home, "Documents") : folder;
}
