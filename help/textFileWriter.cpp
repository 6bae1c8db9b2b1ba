// The whole-file text writer: create, write, close, and on failure remove the partial file.
#include "help/textFileWriter.h"

#include <cerrno>

#include "platform/dos.h"

namespace {

bool outOfSpace(int error) { return error == ENOSPC || error == EDQUOT; }

}  // namespace

uint8_t writeTextFile(const std::string& name, const std::vector<std::string>& lines) {
    platform::TextFile file;
    if (!file.create(name)) return fileStatus::fileError;
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    errno = 0;
    bool written = file.write(bytes);
    if (written) written = file.close();
    if (written) return fileStatus::saved;
    int error = errno;
    file.removeFile();
    return outOfSpace(error) ? fileStatus::discFull : fileStatus::fileError;
}
