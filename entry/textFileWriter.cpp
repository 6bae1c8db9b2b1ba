// Writing a whole text file through the shared text file: free space, create, lines, close.
#include "entry/textFileWriter.h"

#include <cerrno>

#include "entry/entryState.h"

namespace {

bool discIsFull(int error) { return error == ENOSPC || error == EDQUOT; }

}  // namespace

bool saveTextFile(const std::string& name, const std::vector<std::string>& lines, uint64_t reserveClusters,
                  platform::Placement placement) {
    entry.statusCode = statusMessage::discFull;
    platform::DiskFree space;
    // Tested in bytes: more than the reserve of whole clusters must be free.
    if (platform::diskFree(space) &&
        space.freeClusters * space.bytesPerCluster <= reserveClusters * space.bytesPerCluster)
        return true;
    entry.outputFileName = name;
    platform::TextFile file;
    if (!file.create(name, placement)) {
        entry.statusCode = statusMessage::fileError;
        return true;
    }
    entry.statusCode = statusMessage::saved;
    bool written = true;
    for (const std::string& line : lines) {
        errno = 0;
        if (!file.write(line + "\r\n")) {
            written = false;
            break;
        }
    }
    if (written) {
        errno = 0;
        if (file.close()) return true;
    }
    int error = errno;
    file.removeFile();
    entry.statusCode = discIsFull(error) ? statusMessage::discFull : statusMessage::fileError;
    return !file.nameTaken();
}

void reportFileError(const std::string& name) {
    entry.outputFileName = name;
    entry.statusCode = statusMessage::fileError;
}
