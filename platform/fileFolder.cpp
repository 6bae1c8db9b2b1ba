// The folder the program's files go to, held open as a directory descriptor.
#include "platform/fileFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

namespace platform {

namespace {

// Only a handle on the folder: the *at() calls need no more, and a folder that can be written
// but not listed is still one to save in (the search reports it).
#if defined(O_PATH)
constexpr int folderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

}  // namespace

std::optional<FileFolder> FileFolder::open(const std::string& path) {
    const int descriptor = ::open(path.c_str(), folderFlags);
    if (descriptor < 0) return std::nullopt;
    FileFolder result;
    result.folder = descriptor;
    return result;
}

FileFolder FileFolder::madeAtFirstUse(std::string path) {
    FileFolder result;
    result.path = std::move(path);
    return result;
}

FileFolder::FileFolder(FileFolder&& other) noexcept
    : folder(std::exchange(other.folder, -1)), path(std::move(other.path)) {
    other.path.clear();
}

FileFolder& FileFolder::operator=(FileFolder&& other) noexcept {
    if (this != &other) {
        if (folder >= 0) ::close(folder);
        folder = std::exchange(other.folder, -1);
        path = std::move(other.path);
        other.path.clear();
    }
    return *this;
}

FileFolder::~FileFolder() {
    if (folder >= 0) ::close(folder);
}

std::optional<int> FileFolder::descriptor() {
    if (folder >= 0) return folder;
    if (path.empty()) return AT_FDCWD;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        errno = error.value();
        return std::nullopt;
    }
    folder = ::open(path.c_str(), folderFlags);
    if (folder < 0) return std::nullopt;
    return folder;
}

DIR* openListing(int directory) {
    const int listing = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return nullptr;
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) ::close(listing);
    return entries;
}

}  // namespace platform
