// DOS services: the version, free space of the current drive, the directory search, and text
// files created, written and closed in the current directory.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

struct DosVersion {
    uint8_t major = 7, minor = 10;
};
DosVersion dosVersion();  // INT 21h AH=30h

struct DiskFree {
    uint64_t freeClusters = 0;
    uint64_t bytesPerCluster = 0;
};
// INT 21h AH=36h for the current drive; false when the drive cannot be asked.
bool diskFree(DiskFree& result);

// Attribute bits of the directory search.
namespace attribute {
constexpr uint8_t readOnly = 0x01, hidden = 0x02, system = 0x04, directory = 0x10, archive = 0x20;
}

// The state of one directory search (the disk transfer area of DOS).
struct FindState {
    std::string pattern;
    uint8_t attributes = 0;
    std::string name;  // the name found, in upper case as DOS shows it
    void* handle = nullptr;
};
// INT 21h AH=4Eh / 4Fh in the current directory, DOS rules: only names of the 8.3 form, matched
// without regard to case, '*' and '?' as DOS reads them; ordinary files always, hidden, system
// and directory entries only when asked for. Both return false when nothing (more) is found.
bool findFirst(FindState& state, const std::string& pattern, uint8_t attributes);
bool findNext(FindState& state);
void findClose(FindState& state);

// A text file in the current directory. create replaces a file of the same name; write and close
// report failure instead of hiding it.
class TextFile {
public:
    TextFile() = default;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    ~TextFile();
    bool create(const std::string& name);
    bool write(const std::string& bytes);
    bool close();
    void removeFile();  // closes if needed and deletes what was written
    bool isOpen() const { return descriptor >= 0; }

private:
    int descriptor = -1;
    std::string path;
};

}  // namespace platform
