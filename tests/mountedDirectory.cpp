// The temporary file systems of the file tests.
#include "tests/mountedDirectory.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Mounts a file system over a temporary directory and enters it, so that relative names, such as
// the one fill() opens, land there until the destructor detaches it.
MountedDirectory::MountedDirectory(const std::string& type, const std::string& options) {
    if (mount(type.c_str(), base.path().c_str(), type.c_str(), 0, options.c_str()) != 0) {
        problemText = "cannot mount " + type + ": " + std::strerror(errno);
        return;
    }
    isMounted = true;
    // If this fails, mounted() is false but isMounted stays true, so the destructor still
    // unmounts.
    if (chdir(base.path().c_str()) != 0) problemText = "cannot enter the mount";
}

MountedDirectory::~MountedDirectory() {
    if (!isMounted) return;
    (void)!chdir("/");
    umount2(base.path().c_str(), MNT_DETACH);
}

void MountedDirectory::fill(const std::string& name) const {
    int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return;
    std::string block(4096, 'x');
    // A short write carries on; an error or zero ends the loop.
    while (write(descriptor, block.data(), block.size()) > 0) {
    }
    close(descriptor);
}
