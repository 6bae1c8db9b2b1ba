// Reading a table's file whole, and the trimming and case of its fields.
#include "calc/tableFile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace calc {

TableText readTableText(const std::string& path, size_t mostBytes, const std::string& what) {
    TableText result;
    auto unreadable = [&](const std::string& why) {
        result.fault = TableFault::unreadable;
        result.error = "cannot read " + path + ": " + why;
        return result;
    };
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return unreadable(std::strerror(errno));
    char buffer[1 << 14];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
        result.text.append(buffer, got);
        if (result.text.size() > mostBytes) {
            result.text.clear();
            result.fault = TableFault::malformed;
            result.error = path;
            result.error += ": longer than 1 MiB, more than any ";
            result.error += what;
            return result;
        }
    }
    if (std::ferror(file.get()) != 0) return unreadable(std::strerror(errno));
    return result;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace calc
