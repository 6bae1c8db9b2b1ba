// The command line of `mirdanox calc`: the command, its options and their values, each checked
// against the limits the screens apply.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/networkReport.h"
#include "calc/padReport.h"
#include "calc/partFigures.h"
#include "engine/padLimits.h"
#include "engine/standardSeries.h"

namespace calc {

// networkPad: a bridged Tee, H-pad or L-pad; splitter: the resistive splitter.
enum class CalcCommand : uint8_t {
    help,
    version,
    pad,
    networkPad,
    splitter,
    table,
    parallel,
    secondResistor,
    nearest,
    combine
};
enum class OutputFormat : uint8_t { text, json, csv, spice, touchstone, svg };

struct TableSteps {
    double fromDb = 0, toDb = 0, stepDb = 0;
    long rows = 0;  // from `fromDb` to `toDb` inclusive
};

// The best network of standard parts for a target, for each number of parts asked for.
struct CombineRequest {
    double targetOhms = 0;
    engine::StandardSeries series = engine::StandardSeries::e24;
    int fewestParts = 1, mostParts = 4;  // --parts=N: N to N
    std::vector<double> values;          // the series (or the stock) from --from to --to, less those excluded
    std::shared_ptr<const Stock> stock;  // --stock: the parts on hand, in place of the series
    std::vector<double> excluded;        // as the series gives them, ascending
    double fromOhms = 1, toOhms = 10e6;
};

struct CalcRequest {
    CalcCommand command = CalcCommand::help;
    OutputFormat format = OutputFormat::text;
    PadRequest pad;          // pad and table
    NetworkRequest network;  // networkPad and splitter
    TableSteps table;
    std::vector<double> resistors;                 // parallel
    double target = 0;                             // second-resistor
    std::optional<double> ra;                      // second-resistor
    long double value = 0;                         // nearest
    std::optional<engine::StandardSeries> series;  // second-resistor and nearest
    CombineRequest combine;
    PartRequest parts;              // pad, splitter and table: --stress and the packages
    std::optional<double> loadRho;  // pad and splitter: the reflection of a mismatched load
};

struct CalcOption {
    const char* name;  // without its "--"
    bool takesValue;
};

// The options of each command, as the parser takes them; the manual page and the completion are
// checked against them.
struct CalcCommandOptions {
    const char* command;
    const std::vector<CalcOption>& options;
};
std::vector<CalcCommandOptions> calcCommandOptions();

// The arguments after "calc". False with `error` set (one line, naming the option and what it
// accepts) when they are not a valid request.
bool parseCalcArguments(const std::vector<std::string>& arguments, CalcRequest& request, std::string& error);

// The values the parallel-resistor screens take.
constexpr engine::ValueLimits parallelLimits{0.0001, 10000000010.0};
constexpr engine::ValueLimits finderTargetLimits{0.0001, 10011000000.0};
// The resistances a network of standard parts is looked for and made of.
constexpr engine::ValueLimits combineLimits{0.01, 100e9};
// While RB is found, RA must exceed the target by this factor.
constexpr double finderRaMargin = 1.001;

// The frequencies and strays a pad's response is asked for with.
constexpr engine::ValueLimits frequencyLimits{1, 100e9};
constexpr double mostLeadHenries = 10e-6, mostShuntFarads = 1e-9;
constexpr long mostSweepPoints = 10001;

// The ambient temperatures and margins the parts' packages are checked at.
constexpr engine::ValueLimits ambientLimits{-55, 200}, marginLimits{1, 10};
// The temperature coefficients --tcr takes, in ppm per kelvin either way.
constexpr engine::ValueLimits tcrLimits{0, 10000};

// The mismatched loads a pad's input is given for.
constexpr engine::ValueLimits loadVswrLimits{1, 100}, loadReturnLossLimits{0.1, 100};

}  // namespace calc
