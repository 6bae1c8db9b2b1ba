// Fuzz target of `mirdanox calc`'s command line: the input is the arguments, separated by NUL
// bytes. Any of them ends in a documented status (0, 64, 70), with nothing on standard output
// after a usage error and one line on standard error; no crash or sanitizer report.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/runCalc.h"

namespace {

constexpr size_t mostArguments = 24;

// Everything written to a memory stream, which is then closed.
std::string drained(std::FILE* file, char*& text, size_t& size) {
    std::fclose(file);
    std::string written(text, size);
    std::free(text);
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != 0) {
            arguments.back() += static_cast<char>(data[i]);
        } else if (arguments.size() == mostArguments) {
            break;
        } else {
            arguments.emplace_back();
        }
    }
    // A table or a sweep of many rows is a valid request, not a finding: keep the runs short.
    // So is a network search over the finest series (a second or so, many under the sanitizers).
    std::string command = arguments[0];
    for (char& c : command) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool networks = command == "combine", finest = false;
    for (const std::string& argument : arguments) {
        if (argument.starts_with("--points") || argument.starts_with("--step")) return 0;
        networks = networks || argument.starts_with("--parts");
        finest = finest || argument.find("96") != std::string::npos || argument.find("192") != std::string::npos;
    }
    if (networks && finest) return 0;
    char *outText = nullptr, *errText = nullptr;
    size_t outSize = 0, errSize = 0;
    std::FILE* out = open_memstream(&outText, &outSize);
    std::FILE* err = open_memstream(&errText, &errSize);
    const int status = calc::runCalc(arguments, out, err);
    const std::string written = drained(out, outText, outSize), errors = drained(err, errText, errSize);
    if (status != 0 && status != 64 && status != 70) std::abort();
    if (status == 64 && (!written.empty() || errors.empty() || errors.find('\n') != errors.size() - 1)) std::abort();
    if (status == 0 && (written.empty() || !errors.empty())) std::abort();
    return 0;
}
