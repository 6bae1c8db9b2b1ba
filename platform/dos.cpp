// DOS services on the host's file system: version, free space, directory search, text files.
#include "platform/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "platform/host.h"
#include "platform/machine.h"
#include "platform/runtimeInternal.h"

namespace platform {

DosVersion dosVersion() {
    return callHost([] { return DosVersion{host().dosMajorVersion(), host().dosMinorVersion()}; });
}

bool diskFree(DiskFree& result) {
    struct statvfs info {};
    if (statvfs(".", &info) != 0) return false;
    result.freeClusters = simulation.freeClusters.value_or(info.f_bavail);
    result.bytesPerCluster = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
    return true;
}

namespace {

// A name in the 11-character form of a directory entry: 8 name and 3 extension characters,
// blank-padded. False when the name cannot be a DOS name.
bool toEntryForm(const std::string& name, std::string& form) {
    static const std::string allowed = "!#$%&'()-@^_`{}~";
    form.assign(11, ' ');
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
    if (extension.find('.') != std::string::npos) return false;
    if (dot != std::string::npos && extension.empty()) return false;
    for (size_t i = 0; i < base.size() + extension.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(i < base.size() ? base[i] : extension[i - base.size()]);
        if (!std::isalnum(c) && allowed.find(static_cast<char>(c)) == std::string::npos) return false;
        form[i < base.size() ? i : 8 + i - base.size()] = static_cast<char>(std::toupper(c));
    }
    return true;
}

// A search pattern in the same form: '*' fills the rest of its part with '?'.
std::string patternForm(const std::string& pattern) {
    std::string form(11, ' ');
    size_t dot = pattern.find('.');
    std::string parts[2] = {pattern.substr(0, dot), dot == std::string::npos ? "" : pattern.substr(dot + 1)};
    for (int part = 0; part < 2; ++part) {
        size_t start = part == 0 ? 0 : 8, width = part == 0 ? 8 : 3;
        for (size_t i = 0; i < parts[part].size() && i < width; ++i) {
            char c = parts[part][i];
            if (c == '*') {
                for (size_t j = i; j < width; ++j) form[start + j] = '?';
                break;
            }
            form[start + i] = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return form;
}

bool matches(const std::string& pattern, const std::string& entry) {
    for (size_t i = 0; i < 11; ++i)
        if (pattern[i] != '?' && pattern[i] != entry[i]) return false;
    return true;
}

bool nextMatch(FindState& state) {
    auto* directory = static_cast<DIR*>(state.handle);
    if (directory == nullptr) return false;
    std::string pattern = patternForm(state.pattern);
    while (dirent* item = readdir(directory)) {
        std::string name = item->d_name, form;
        if (!toEntryForm(name, form) || !matches(pattern, form)) continue;
        struct stat info {};
        if (stat(name.c_str(), &info) != 0) continue;
        bool isDirectory = S_ISDIR(info.st_mode);
        if (isDirectory && !(state.attributes & attribute::directory)) continue;
        if (!isDirectory && !S_ISREG(info.st_mode)) continue;
        state.name.clear();
        for (char c : name) state.name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return true;
    }
    findClose(state);
    return false;
}

}  // namespace

bool findFirst(FindState& state, const std::string& pattern, uint8_t attributes) {
    findClose(state);
    state.pattern = pattern;
    state.attributes = attributes;
    state.handle = opendir(".");
    return nextMatch(state);
}

bool findNext(FindState& state) {
    return nextMatch(state);
}

void findClose(FindState& state) {
    if (state.handle != nullptr) closedir(static_cast<DIR*>(state.handle));
    state.handle = nullptr;
}

TextFile::~TextFile() {
    if (descriptor >= 0) ::close(descriptor);
}

bool TextFile::create(const std::string& name) {
    if (descriptor >= 0) close();
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return false;
    descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    path = name;
    return descriptor >= 0;
}

bool TextFile::write(const std::string& bytes) {
    if (descriptor < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

bool TextFile::close() {
    if (descriptor < 0) return false;
    int result = ::close(descriptor);
    descriptor = -1;
    return result == 0;
}

// Only a regular file of this name is removed: a name that links elsewhere stays, and the
// regular file it leads to is emptied instead, so nothing partial is left behind either way.
void TextFile::removeFile() {
    if (descriptor >= 0) {
        struct stat info {};
        if (fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode)) (void)::ftruncate(descriptor, 0);
        ::close(descriptor);
        descriptor = -1;
    }
    struct stat link {};
    if (!path.empty() && lstat(path.c_str(), &link) == 0 && S_ISREG(link.st_mode)) ::unlink(path.c_str());
}

}  // namespace platform
