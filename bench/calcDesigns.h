// Designs per second: `calc table` writing CSV on one core, and the pad screen designing from
// typed attenuations through the headless front-end, side by side; and the processor time of one
// `calc combine`.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct DesignRate {
    size_t designs = 0;
    double seconds = 0;
    bool sound = false;
    double perSecond() const { return seconds > 0 ? static_cast<double>(designs) / seconds : 0; }
};

// A table of a Pi pad between 50 and 75 ohms from 5.8 to 125.8 dB in steps of 0.001 dB, ten times.
DesignRate measureCalcTable();
// The same table with every design built from E24 values.
DesignRate measureCalcTableRealised();
// A table of 21 rows, each resistor a network of up to four E192 parts (Pi, 50 to 75 ohms, 6 to
// 8 dB): the slowest table there is, its rows timed.
DesignRate measureCalcTableOfNetworks();
// The table of measureCalcTable in `format` (text, csv), once plain and once with each of
// `extras` (such as --stress), each timed as the best of three runs: what the parts' stress and
// package checks cost a table.
struct PartCost {
    std::string extra;
    DesignRate rate;
    double percent = 0;  // the time it adds, in per cent of the plain table's
};
std::vector<PartCost> measureCalcTableParts(const std::string& format, DesignRate& plain,
                                            const std::vector<std::string>& extras);
// Attenuations typed one after another on the pad screen, each one a design.
DesignRate measureScreenDesigns(size_t designs);

// Processor time of `calc combine --parts=4 --series=SERIES` for targets spread over the range of
// the parts and beyond it: the worst and the mean of one command.
struct CombineTime {
    size_t runs = 0;
    double worstSeconds = 0, meanSeconds = 0;
    bool sound = false;
};
CombineTime measureCalcCombine(const char* series);
// Processor time of `calc pad … --stock=FILE --parts=2` from a stock of 200 values, Pi, Tee and
// balanced pads between 50 and 75 ohms from 6 to 60 dB: the worst and the mean of one command.
CombineTime measureCalcStockPads();
