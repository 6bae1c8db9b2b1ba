// The folder the program's files go to: the current directory, a folder opened at start, or one
// that is made at the first file written there. Every DOS file service acts in it.
#pragma once
#include <dirent.h>

#include <optional>
#include <string>

namespace platform {

class FileFolder {
public:
    // The current directory, as it is at each call.
    FileFolder() = default;
    // The folder `path`, which must exist, opened now; none, with errno set, when it cannot be.
    static std::optional<FileFolder> open(const std::string& path);
    // The folder `path`, made with the folders above it (each 0777 less the umask, as mkdir -p
    // makes them) at the first use, not before: only a save or an export makes it.
    static FileFolder madeAtFirstUse(std::string path);

    FileFolder(FileFolder&& other) noexcept;
    FileFolder& operator=(FileFolder&& other) noexcept;
    FileFolder(const FileFolder&) = delete;
    FileFolder& operator=(const FileFolder&) = delete;
    ~FileFolder();

    // The directory the *at() calls are to act in: AT_FDCWD for the current directory, else the
    // folder's descriptor, made and opened first where that is still to be done; none, with errno
    // set, when the folder cannot be made or opened (the next call tries again).
    std::optional<int> descriptor();

private:
    int folder = -1;
    std::string path;  // the folder to make and open; empty for the current directory
};

// The entries of the folder `directory` (a descriptor for the *at() calls, or AT_FDCWD), opened
// for readdir; the descriptor stays the caller's. nullptr when it cannot be listed.
DIR* openListing(int directory);

}  // namespace platform
