// The hidden names text files are written under before they take their own, and the clearing
// away of those that runs which are gone left behind.
#pragma once
#include <sys/types.h>

#include <optional>
#include <string>

namespace platform {

// ".mirdanox-PID-N": the process that writes the file and its file number.
std::string hiddenFileName(pid_t process, unsigned number);

// The process of a name of exactly that form (decimal numbers without a sign or leading zeros);
// none for any other name.
std::optional<pid_t> hiddenFileProcess(const std::string& name);

// Removes from the folder `directory` (a descriptor for the *at() calls, or AT_FDCWD) the hidden
// files of processes that no longer exist: only regular files, owned by this user, of names of
// that exact form. A file of a running process (another copy in the middle of a save) stays, and
// so does anything that cannot be looked at; nothing is reported, as this only tidies.
void removeStaleHiddenFiles(int directory);

}  // namespace platform
