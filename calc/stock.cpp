// Reading the parts on hand: comments and blank lines skipped, then one value a line with its
// count and perhaps its package, each field checked and refused with its file and line.
#include "calc/stock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "calc/calcArguments.h"
#include "calc/calcValue.h"
#include "calc/tableFile.h"
#include "calc/textLines.h"
#include "engine/formatValue.h"
#include "engine/valueParser.h"

namespace calc {

namespace {

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(trimmed(line.substr(start, comma - start)));
    fields.push_back(trimmed(line.substr(start)));
    return fields;
}

bool isHeader(const std::vector<std::string>& fields) {
    return (fields.size() == 2 || fields.size() == 3) && lowered(fields[0]) == "value" &&
           lowered(fields[1]) == "count" && (fields.size() == 2 || lowered(fields[2]) == "package");
}

// A whole number from 0, digits only.
std::optional<long> countOf(const std::string& text) {
    if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const long count = std::strtol(text.c_str(), nullptr, 10);
    if (count > mostStockCount) return std::nullopt;
    return count;
}

// The coarsest series of every value: E3 to E24 lie within one another, as E48 to E192 do.
std::optional<engine::StandardSeries> seriesOfAll(const std::vector<double>& values) {
    for (engine::StandardSeries series : engine::allStandardSeries)
        if (std::all_of(values.begin(), values.end(),
                        [series](double ohms) { return engine::isSeriesValue(series, ohms); }))
            return series;
    return std::nullopt;
}

// A row of the stock from its fields; what is wrong with them, or nothing.
std::string rowOf(const std::vector<std::string>& fields, int line, StockRow& row) {
    if (fields.size() != 2 && fields.size() != 3)
        return "accepts a value, a count and optionally a package, separated by commas, not " +
               std::to_string(fields.size()) + " fields";
    const std::optional<ReadValue> ohms = readCalcValue(fields[0], Quantity::resistance);
    if (!ohms || !engine::withinFieldLimits(ohms->value, combineLimits.lowest, combineLimits.highest))
        return "value: accepts a resistance from " + limitsText(combineLimits, engine::unit::ohm) +
               ", such as 4k7, 0R47 or 1E5, not \"" + fields[0] + "\"";
    const std::optional<long> count = countOf(fields[1]);
    if (!count)
        return "count: accepts a whole number of parts from 0 to " + std::to_string(mostStockCount) + ", not \"" +
               fields[1] + "\"";
    row = {static_cast<double>(ohms->value), *count, fields.size() == 3 ? fields[2] : "", line};
    if (fields.size() == 3 && (row.package.empty() || row.package.find_first_of(" \t\"\\") != std::string::npos))
        return "package: accepts a package name without spaces or quotes, such as 0805, not \"" + row.package + "\"";
    return "";
}

// The counts of each value, and the series of them all, once the rows are read.
void settle(Stock& stock) {
    std::sort(stock.values.begin(), stock.values.end());
    stock.counts.assign(stock.values.size(), 0);
    for (const StockRow& row : stock.rows) {
        long& count = stock.counts[*stock.indexOf(row.ohms)];
        count = std::min(count + row.count, mostStockCount);
    }
    stock.shownAs = seriesOfAll(stock.values);
    for (double ohms : stock.values)
        stock.exact.push_back(
            stock.shownAs ? engine::seriesStepValue(*stock.shownAs, engine::seriesStepAtOrBelow(*stock.shownAs, ohms))
                          : ohms);
}

}  // namespace

std::optional<size_t> Stock::indexOf(double ohms) const {
    const auto at = std::lower_bound(values.begin(), values.end(), ohms);
    if (at == values.end() || *at != ohms) return std::nullopt;
    return static_cast<size_t>(at - values.begin());
}

StockFile parseStock(const std::string& text, const std::string& fileName) {
    StockFile result;
    auto stock = std::make_shared<Stock>();
    // The name goes into comments of the netlists and of the S-parameter files: a line of its own.
    stock->file = fileName;
    for (char& c : stock->file)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    int number = 0;
    bool firstRow = true;
    auto fail = [&](const std::string& message) {
        result.fault = TableFault::malformed;
        result.error = fileName + ":" + std::to_string(number) + ": " + message;
        return result;
    };
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return fail("a control character");
        if (const size_t comment = line.find('#'); comment != std::string::npos) line.erase(comment);
        const std::string content = trimmed(line);
        if (content.empty()) continue;
        const std::vector<std::string> fields = fieldsOf(content);
        const bool header = firstRow && isHeader(fields);
        firstRow = false;
        if (header) continue;
        StockRow row;
        if (const std::string error = rowOf(fields, number, row); !error.empty()) return fail(error);
        if (row.count == 0) continue;
        stock->rows.push_back(row);
        if (std::find(stock->values.begin(), stock->values.end(), row.ohms) == stock->values.end()) {
            if (stock->values.size() == mostStockValues)
                return fail("more than " + std::to_string(mostStockValues) + " values, more than any stock of parts");
            stock->values.push_back(row.ohms);
        }
    }
    if (stock->rows.empty()) {
        ++number;
        return fail("no parts: accepts lines of a value and a count, such as 4k7,10");
    }
    settle(*stock);
    result.stock = std::move(stock);
    return result;
}

StockFile readStock(const std::string& path) {
    TableText file = readTableText(path, mostStockBytes, "stock of parts");
    if (file.fault != TableFault::none) {
        StockFile result;
        result.fault = file.fault;
        result.error = std::move(file.error);
        return result;
    }
    return parseStock(file.text, path);
}

std::string stockValueText(const Stock& stock, long double ohms) {
    if (stock.shownAs) return seriesValueText(ohms, *stock.shownAs);
    static constexpr const char* prefixes[] = {"m", "", "k", "M", "G"};
    const int group = std::clamp(static_cast<int>(std::floor(std::log10(static_cast<double>(ohms)) / 3)) + 1, 0, 4);
    const double scale = std::pow(1000.0, group - 1), scaled = static_cast<double>(ohms) / scale;
    // The fewest decimals that give the value back.
    char digits[40] = "";
    for (int decimals = 0; decimals <= 9; ++decimals) {
        std::snprintf(digits, sizeof digits, "%.*f", decimals, scaled);
        if (std::fabs(std::strtod(digits, nullptr) / scaled - 1) < 1e-12) break;
    }
    return std::string(digits) + " " + prefixes[group] + "\xCE\xA9";
}

}  // namespace calc
