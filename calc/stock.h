// The parts on hand: a CSV of values, how many of each, and optionally the package they come in,
// which a pad is then built from instead of a whole standard series.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/packageTable.h"
#include "engine/standardSeries.h"

namespace calc {

struct StockRow {
    double ohms = 0;
    long count = 0;
    std::string package;  // empty where the row names none
    int line = 0;         // in the file
};

struct Stock {
    std::string file;            // as it was named on the command line
    std::vector<double> values;  // distinct, ascending
    std::vector<long> counts;    // of each value: every row of it together
    // Each value as the arithmetic of singles and pairs takes it: a value of `shownAs` exactly as
    // that series gives it, so that a stock of a whole series weighs its parts as the series does.
    std::vector<long double> exact;
    std::vector<StockRow> rows;  // in the file's order, those of no parts left out
    // The coarsest standard series every value belongs to, whose form the values are written in;
    // none where some value is of no series, and each is then written with all of its digits.
    std::optional<engine::StandardSeries> shownAs;

    // The index of a value of the stock in `values`; none for another value.
    std::optional<size_t> indexOf(double ohms) const;
};

struct StockFile {
    std::shared_ptr<const Stock> stock;  // none when there is a fault
    TableFault fault = TableFault::none;
    std::string error;  // one line naming the file (and the line) when there is a fault
};

// The rows of `text`: "value,count" or "value,count,package", an optional header naming those
// columns first, `#` starting a comment, blank lines skipped. Values as the command line reads
// them (4k7, 0R47, 1E5), counts whole numbers from 0.
StockFile parseStock(const std::string& text, const std::string& fileName);
StockFile readStock(const std::string& path);

// More values than this are no drawer of parts; the networks of four parts search every pair.
constexpr size_t mostStockValues = 2000;
constexpr long mostStockCount = 1000000;
constexpr size_t mostStockBytes = 1 << 20;

// A value of the stock as its texts write it: in the form of its series where it has one
// ("4.7 kΩ", "61.9 Ω"), else with every digit it was given ("17.615 Ω").
std::string stockValueText(const Stock& stock, long double ohms);

}  // namespace calc
