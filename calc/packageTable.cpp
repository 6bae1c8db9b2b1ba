// Reading a table of resistor packages: comments and blank lines skipped, a header naming the
// columns, then one package a line, every number read exactly or refused with its file and line.
#include "calc/packageTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace calc {

namespace {

constexpr std::array<const char*, 10> columnNames{"name",       "rated_w",       "limiting_v", "thermal_k_per_w",
                                                  "film_max_c", "tcr_ppm_per_k", "series_h",   "parallel_f",
                                                  "ground_f",   "source"};

// The first nine fields split at commas, and the rest of the line as the tenth, the source,
// which may hold commas of its own. Fewer than ten fields gives fewer.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (fields.size() + 1 < columnNames.size()) {
        const size_t comma = line.find(',', start);
        if (comma == std::string::npos) break;
        fields.push_back(trimmed(line.substr(start, comma - start)));
        start = comma + 1;
    }
    fields.push_back(trimmed(line.substr(start)));
    return fields;
}

// A plain decimal number ("0.25", "5e-10"), nothing else: no hexadecimal, no infinity.
std::optional<double> plainNumber(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0' || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}

class RowReader {
public:
    RowReader(const std::string& file, int number, PackageTable& into) : fileName(file), line(number), table(into) {}

    bool fail(const std::string& message) {
        table.fault = TableFault::malformed;
        table.error = fileName + ":" + std::to_string(line) + ": " + message;
        return false;
    }

    // A number above `above` (or, with `orEqual`, not below it).
    bool number(const std::string& field, size_t column, double above, bool orEqual, const char* what, double& result) {
        const std::optional<double> value = plainNumber(field);
        if (!value || *value < above || (!orEqual && *value == above))
            return fail(std::string(columnNames[column]) + ": accepts " + what + ", not \"" + field + "\"");
        result = *value;
        return true;
    }

    bool parasitic(const std::string& field, size_t column, const char* what, std::optional<double>& result) {
        if (field.empty()) return true;
        double value = 0;
        if (!number(field, column, 0, true, what, value)) return false;
        result = value;
        return true;
    }

    bool row(const std::string& text) {
        const std::vector<std::string> fields = fieldsOf(text);
        if (fields.size() != columnNames.size())
            return fail("accepts " + std::to_string(columnNames.size()) + " fields separated by commas, not " +
                        std::to_string(fields.size()));
        engine::ResistorPackage package;
        package.name = fields[0];
        if (package.name.empty() || lowered(package.name) == "auto" ||
            package.name.find_first_of(" \t\"\\") != std::string::npos)
            return fail("name: accepts a name without spaces or quotes, other than auto, not \"" + package.name + "\"");
        if (findPackage(table.packages, package.name)) return fail("name: " + package.name + " is named twice");
        if (!number(fields[1], 1, 0, false, "a power in watts above 0, such as 0.25", package.ratedWatts) ||
            !number(fields[2], 2, 0, false, "a voltage in volts above 0, such as 200", package.limitVolts) ||
            !number(fields[4], 4, engine::ratedAmbientC, false, "a temperature in °C above 70, such as 155",
                    package.filmMaxC) ||
            !number(fields[5], 5, 0, true, "a coefficient in ppm per kelvin, 0 or more, such as 100",
                    package.tcrPpmPerK))
            return false;
        if (fields[3] == "derived")
            package.kelvinPerWatt = engine::derivedKelvinPerWatt(package.ratedWatts, package.filmMaxC);
        else if (!number(fields[3], 3, 0, false, "a thermal resistance in kelvin per watt above 0, or derived",
                         package.kelvinPerWatt))
            return false;
        if (!parasitic(fields[6], 6, "an inductance in henries, 0 or more, such as 4e-10, or nothing",
                       package.seriesHenries) ||
            !parasitic(fields[7], 7, "a capacitance in farads, 0 or more, such as 5e-14, or nothing",
                       package.parallelFarads) ||
            !parasitic(fields[8], 8, "a capacitance in farads, 0 or more, such as 5e-14, or nothing",
                       package.groundFarads))
            return false;
        package.source = fields[9];
        table.packages.push_back(package);
        return true;
    }

private:
    const std::string& fileName;
    int line;
    PackageTable& table;
};

std::string header() {
    std::string text;
    for (const char* name : columnNames) text += (text.empty() ? "" : ",") + std::string(name);
    return text;
}

}  // namespace

PackageTable parsePackageTable(const std::string& text, const std::string& fileName) {
    PackageTable table;
    bool headerRead = false;
    int number = 0, headerLine = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        RowReader reader(fileName, number, table);
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
                reader.fail("a control character");
                return table;
            }
        const std::string content = trimmed(line);
        if (content.empty() || content[0] == '#') continue;
        if (!headerRead) {
            std::string written;
            for (const std::string& field : fieldsOf(content)) written += (written.empty() ? "" : ",") + field;
            if (written != header()) {
                reader.fail("the header: accepts " + header());
                return table;
            }
            headerRead = true;
            headerLine = number;
            continue;
        }
        if (!reader.row(content)) return table;
    }
    if (table.packages.empty()) {
        table.fault = TableFault::malformed;
        table.error = fileName + ":" + std::to_string(headerRead ? headerLine : number + 1) +
                      (headerRead ? ": a header and no packages" : ": no header, " + header());
    }
    return table;
}

PackageTable readPackageTable(const std::string& path) {
    TableText file = readTableText(path, mostPackageTableBytes, "table of packages");
    if (file.fault != TableFault::none) {
        PackageTable table;
        table.fault = file.fault;
        table.error = std::move(file.error);
        return table;
    }
    return parsePackageTable(file.text, path);
}

PackageTable shippedPackageTable() {
    return parsePackageTable(shippedPackageTableText(), "the table of packages built in");
}

std::optional<size_t> findPackage(const std::vector<engine::ResistorPackage>& packages, const std::string& name) {
    // Compared in place, as every row of a table looks its package up.
    auto sameLetter = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    // The name as the table spells it first, as it mostly is.
    for (size_t k = 0; k < packages.size(); ++k)
        if (packages[k].name == name) return k;
    for (size_t k = 0; k < packages.size(); ++k)
        if (std::equal(name.begin(), name.end(), packages[k].name.begin(), packages[k].name.end(), sameLetter))
            return k;
    return std::nullopt;
}

std::string packageNames(const std::vector<engine::ResistorPackage>& packages) {
    std::string names;
    for (size_t k = 0; k < packages.size(); ++k) {
        if (k > 0) names += k + 1 == packages.size() ? " or " : ", ";
        names += packages[k].name;
    }
    return names;
}

}  // namespace calc
