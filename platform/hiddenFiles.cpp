// Hidden file names, and removing the ones whose writer is gone (a run killed in a save).
#include "platform/hiddenFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <limits>
#include <string_view>

#include "platform/fileFolder.h"

namespace platform {

namespace {

constexpr std::string_view prefix = ".mirdanox-";

// A decimal number without a sign or leading zeros, at most `highest`.
std::optional<unsigned long long> plainNumber(std::string_view digits, unsigned long long highest) {
    if (digits.empty() || digits.size() > 19 || (digits[0] == '0' && digits.size() > 1)) return std::nullopt;
    unsigned long long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > highest) return std::nullopt;
    return value;
}

}  // namespace

std::string hiddenFileName(pid_t process, unsigned number) {
    return std::string(prefix) + std::to_string(process) + "-" + std::to_string(number);
}

std::optional<pid_t> hiddenFileProcess(const std::string& name) {
    std::string_view rest(name);
    if (!rest.starts_with(prefix)) return std::nullopt;
    rest.remove_prefix(prefix.size());
    size_t dash = rest.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    std::optional<unsigned long long> process =
        plainNumber(rest.substr(0, dash), static_cast<unsigned long long>(std::numeric_limits<pid_t>::max()));
    if (!process || *process == 0 || !plainNumber(rest.substr(dash + 1), std::numeric_limits<unsigned>::max()))
        return std::nullopt;
    return static_cast<pid_t>(*process);
}

void removeStaleHiddenFiles(int directory) {
    DIR* entries = openListing(directory);
    if (entries == nullptr) return;
    const int listing = ::dirfd(entries);
    const uid_t user = ::geteuid();
    while (const dirent* item = ::readdir(entries)) {
        const std::string name = item->d_name;
        std::optional<pid_t> process = hiddenFileProcess(name);
        if (!process || *process == ::getpid()) continue;
        struct stat entry {};
        if (::fstatat(listing, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(entry.st_mode) || entry.st_uid != user) continue;
        // Only a process that does not exist: one that exists but is another user's (EPERM) is alive.
        if (::kill(*process, 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(listing, name.c_str(), 0);
    }
    ::closedir(entries);
}

}  // namespace platform
