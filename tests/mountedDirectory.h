// A fresh file system of its own (tmpfs, ramfs) mounted on a temporary directory that is the
// current directory for the life of the object. Mounting needs root: without the right to mount,
// mounted() is false and problem() says why, for the test to skip.
#pragma once
#include <string>

#include "tests/tempDirectory.h"

class MountedDirectory {
public:
    MountedDirectory(const std::string& type, const std::string& options);
    ~MountedDirectory();
    MountedDirectory(const MountedDirectory&) = delete;
    MountedDirectory& operator=(const MountedDirectory&) = delete;

    bool mounted() const { return problemText.empty(); }
    const std::string& problem() const { return problemText; }
    // Writes a file named `name` until the file system is full.
    void fill(const std::string& name) const;

private:
    TempDirectory base;
    std::string problemText;
    bool isMounted = false;
};
