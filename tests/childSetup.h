// What a test's child process sets up for itself between fork and exec: its environment and its
// file-size limit.
#pragma once
#include <sys/resource.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using ChildEnvironment = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Sets (a value) or removes (none) each variable, then applies the limit (bytes, as `ulimit -f`
// sets it); a limit that cannot be set ends the child with status 126, as a shell would fail it.
void setUpChild(const ChildEnvironment& environment, std::optional<rlim_t> fileSizeLimit);
