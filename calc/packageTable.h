// The table of resistor packages: the one that ships inside the program (data/resistorPackages.csv)
// or one a user gives, read as CSV with the same columns, each value checked.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/tableFile.h"
#include "engine/resistorPackages.h"

namespace calc {

struct PackageTable {
    std::vector<engine::ResistorPackage> packages;  // in the table's order
    TableFault fault = TableFault::none;
    std::string error;  // one line naming the file (and the line) when there is a fault
};

// The rows of `text`, `fileName` naming it in the errors.
PackageTable parsePackageTable(const std::string& text, const std::string& fileName);
PackageTable readPackageTable(const std::string& path);
PackageTable shippedPackageTable();

// The text of data/resistorPackages.csv, built into the program.
const char* shippedPackageTableText();

// The package of that name, matched in any case.
std::optional<size_t> findPackage(const std::vector<engine::ResistorPackage>& packages, const std::string& name);
// "0201, 0402, … or 2512": the names, to say what --package takes.
std::string packageNames(const std::vector<engine::ResistorPackage>& packages);

// A table longer than this is no table of packages.
constexpr size_t mostPackageTableBytes = 1 << 20;

}  // namespace calc
