// What the tables a user gives to calc (packages, parts on hand) share: the whole file read with
// a bound on its size, and the trimming and case of their fields.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace calc {

enum class TableFault : uint8_t { none, unreadable, malformed };

struct TableText {
    std::string text;
    TableFault fault = TableFault::none;
    std::string error;  // one line naming the file when there is a fault
};

// The text of the file at `path`. A file that cannot be read is unreadable ("cannot read PATH:
// why"); one longer than `mostBytes` (1 MiB) is malformed ("PATH: longer than 1 MiB, more than
// any WHAT").
TableText readTableText(const std::string& path, size_t mostBytes, const std::string& what);

// The text without blanks and tabs at either end.
std::string trimmed(const std::string& text);
// The text in lower case, for names matched in any case.
std::string lowered(std::string text);

}  // namespace calc
