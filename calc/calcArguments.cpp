// Parsing the calc command line: the options of each command, then each value read as an entry
// field reads it and checked against the limits the screen would show for it.
//   options - values and limits - pad and table - parallel-resistor commands - dispatch
#include "calc/calcArguments.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>

#include "calc/calcValue.h"
#include "calc/loadMismatch.h"
#include "calc/tableFile.h"
#include "engine/formatValue.h"
#include "engine/match.h"
#include "engine/resistorNetworks.h"
#include "engine/valueParser.h"

namespace calc {

namespace {

namespace unit = engine::unit;

const std::vector<CalcOption> padOptions{{"source", true},
                                         {"load", true},
                                         {"impedance", true},
                                         {"attenuation", true},
                                         {"minimum-loss", false},
                                         {"resistors", true},
                                         {"source-level", true},
                                         {"load-level", true},
                                         {"levels", true},
                                         {"source-power", true},
                                         {"series", true},
                                         {"stock", true},
                                         {"pair", false},
                                         {"parts", true},
                                         {"tolerance", true},
                                         {"frequency", true},
                                         {"from-frequency", true},
                                         {"to-frequency", true},
                                         {"points", true},
                                         {"spacing", true},
                                         {"lead-inductance", true},
                                         {"shunt-capacitance", true},
                                         {"stress", false},
                                         {"package", true},
                                         {"package-table", true},
                                         {"ambient", true},
                                         {"margin", true},
                                         {"load-vswr", true},
                                         {"load-return-loss", true},
                                         {"strays", true},
                                         {"tcr", true},
                                         {"format", true}};
const std::vector<CalcOption> splitterOptions{{"impedance", true},
                                              {"ways", true},
                                              {"source-power", true},
                                              {"series", true},
                                              {"stock", true},
                                              {"pair", false},
                                              {"parts", true},
                                              {"tolerance", true},
                                              {"frequency", true},
                                              {"from-frequency", true},
                                              {"to-frequency", true},
                                              {"points", true},
                                              {"spacing", true},
                                              {"lead-inductance", true},
                                              {"shunt-capacitance", true},
                                              {"stress", false},
                                              {"package", true},
                                              {"package-table", true},
                                              {"ambient", true},
                                              {"margin", true},
                                              {"load-vswr", true},
                                              {"load-return-loss", true},
                                              {"strays", true},
                                              {"tcr", true},
                                              {"format", true}};
const std::vector<CalcOption> tableOptions{
    {"source", true},  {"load", true},         {"impedance", true}, {"from", true},    {"to", true},
    {"step", true},    {"source-power", true}, {"series", true},    {"stock", true},   {"pair", false},
    {"parts", true},   {"tolerance", true},    {"stress", false},   {"package", true}, {"package-table", true},
    {"ambient", true}, {"margin", true},       {"tcr", true},       {"format", true}};
const std::vector<CalcOption> parallelOptions{{"format", true}};
const std::vector<CalcOption> secondResistorOptions{{"target", true}, {"ra", true}, {"series", true}, {"format", true}};
const std::vector<CalcOption> nearestOptions{{"series", true}, {"format", true}};
const std::vector<CalcOption> combineOptions{{"target", true},  {"series", true}, {"stock", true}, {"parts", true},
                                             {"exclude", true}, {"from", true},   {"to", true},    {"format", true}};

// Examples of the forms a value of each unit takes.
const char* valueForms(uint8_t unitChar) {
    switch (unitChar) {
    case unit::decibel: return "such as 20, 6.5 or 6,5";
    case unit::watt: return "such as 1, 100m, 2,5 or 1E-3";
    case unit::volt: return "such as 10, 707m or 1E-2";
    default: return "such as 50, 4k7, 0M1, 1E5 or 4,7k";
    }
}

Quantity quantityOf(uint8_t unitChar) {
    switch (unitChar) {
    case unit::decibel: return Quantity::attenuation;
    case unit::watt: return Quantity::power;
    case unit::volt: return Quantity::voltage;
    default: return Quantity::resistance;
    }
}
constexpr engine::ValueLimits toleranceLimits{0.001, 50};

// The options given and the other words, as written.
struct CommandLine {
    std::vector<std::string> words;
    std::map<std::string, std::string> options;  // a flag holds ""
};

std::string optionList(const std::vector<CalcOption>& accepted) {
    std::string list;
    for (const CalcOption& option : accepted) list += (list.empty() ? "--" : ", --") + std::string(option.name);
    return list;
}

bool splitCommandLine(const std::string& command, const std::vector<std::string>& arguments,
                      const std::vector<CalcOption>& accepted, CommandLine& line, std::string& error) {
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!argument.starts_with("--")) {
            line.words.push_back(argument);
            continue;
        }
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const CalcOption* option = nullptr;
        for (const CalcOption& candidate : accepted)
            if (name == candidate.name) option = &candidate;
        if (option == nullptr) {
            error = "calc " + command + ": unknown option " + argument.substr(0, equals) + "; it takes " +
                    optionList(accepted);
            return false;
        }
        // A value follows the "=" or is the next argument ("--source-level -10dBm"), unless that
        // starts with "--": it is the next option, and the value is missing.
        const bool valueFollows = option->takesValue && equals == std::string::npos && i + 1 < arguments.size() &&
                                  !arguments[i + 1].starts_with("--");
        if (option->takesValue != (equals != std::string::npos || valueFollows)) {
            error =
                "--" + name + (option->takesValue ? ": needs a value, as --" + name + "=VALUE" : ": takes no value");
            return false;
        }
        if (line.options.count(name) != 0) {
            error = "--" + name + ": given twice";
            return false;
        }
        if (valueFollows)
            line.options[name] = arguments[++i];
        else
            line.options[name] = equals == std::string::npos ? "" : argument.substr(equals + 1);
    }
    return true;
}

class ValueReader {
public:
    ValueReader(const CommandLine& given, std::string& message) : line(given), error(message) {}

    bool has(const char* name) const { return line.options.count(name) != 0; }
    const std::string& text(const char* name) const { return line.options.at(name); }

    bool fail(const std::string& message) {
        error = message;
        return false;
    }

    // A value within limits as the screen shows them (or, with `shown` false, as they are).
    bool value(const char* name, engine::ValueLimits limits, uint8_t unitChar, const char* what, long double& result,
               bool shown = true) {
        const engine::ValueLimits inForce = shown ? shownLimits(limits, unitChar) : limits;
        const std::string accepted =
            std::string(what) + " from " + limitsText(inForce, unitChar) + ", " + valueForms(unitChar);
        if (!has(name)) return fail(std::string("--") + name + ": missing; it takes " + accepted);
        return valueOf(name, text(name), inForce, unitChar, what, result);
    }

    bool valueOf(const std::string& name, const std::string& written, engine::ValueLimits inForce, uint8_t unitChar,
                 const char* what, long double& result) {
        std::optional<ReadValue> read = readCalcValue(written, quantityOf(unitChar));
        if (!read || !engine::withinFieldLimits(read->value, inForce.lowest, inForce.highest))
            return fail("--" + name + ": accepts " + what + " from " + limitsText(inForce, unitChar) + ", " +
                        valueForms(unitChar));
        result = read->value;
        return true;
    }

    // A level in the unit of `unitChar` or in dBm or dBW, which `watts` then marks.
    bool level(const char* name, engine::ValueLimits limits, uint8_t unitChar, const char* what, long double& result,
               bool& watts) {
        if (!has(name)) return value(name, limits, unitChar, what, result);
        std::optional<ReadValue> read = readCalcValue(text(name), quantityOf(unitChar), true);
        watts = read && read->watts;
        if (!watts) return value(name, limits, unitChar, what, result);
        result = read->value;
        return true;
    }

    bool series(std::optional<engine::StandardSeries>& result) {
        if (!has("series")) return true;
        result = engine::seriesNamed(text("series"));
        return result ? true : fail("--series: accepts E3, E6, E12, E24, E48, E96 or E192");
    }

    // --stock names a file, read when the command runs; it takes the place of --series.
    bool stock(bool seriesGiven) {
        if (!has("stock")) return true;
        if (seriesGiven)
            return fail("--series and --stock: contradictory; the parts come from a series or from the stock");
        if (text("stock").empty()) return fail("--stock: accepts a file of the parts on hand, such as drawer.csv");
        return true;
    }

    bool format(OutputFormat& result, bool padFormats) {
        if (!has("format")) return true;
        const std::string name = lowered(text("format"));
        const std::map<std::string, OutputFormat> formats{{"text", OutputFormat::text},
                                                          {"json", OutputFormat::json},
                                                          {"csv", OutputFormat::csv},
                                                          {"spice", OutputFormat::spice},
                                                          {"touchstone", OutputFormat::touchstone},
                                                          {"svg", OutputFormat::svg}};
        auto found = formats.find(name);
        if (found == formats.end() ||
            (!padFormats && found->second != OutputFormat::text && found->second != OutputFormat::json))
            return fail(padFormats ? "--format: accepts text, json, csv, spice, touchstone or svg"
                                   : "--format: accepts text or json");
        result = found->second;
        return true;
    }

private:
    const CommandLine& line;
    std::string& error;
};

bool padType(const std::string& command, const CommandLine& line, engine::PadType& type, std::string& error) {
    const std::map<std::string, engine::PadType> types{
        {"pi", engine::PadType::pi}, {"tee", engine::PadType::tee}, {"balanced", engine::PadType::balanced}};
    if (line.words.size() == 1 && types.count(lowered(line.words[0])) != 0) {
        type = types.at(lowered(line.words[0]));
        return true;
    }
    error = command == "pad" ? "calc pad: the pad type: accepts one of pi, tee, balanced, bridged-tee, h-pad or l-pad"
                             : "calc " + command + ": the pad type: accepts one of pi, tee or balanced";
    return false;
}

const std::map<std::string, engine::NetworkPadType> networkPadTypes{{"bridged-tee", engine::NetworkPadType::bridgedTee},
                                                                    {"h-pad", engine::NetworkPadType::hPad},
                                                                    {"l-pad", engine::NetworkPadType::lPad}};

// Reads a value that may be zero, as the strays may.
bool strayValue(ValueReader& reader, const char* name, Quantity quantity, double most, const char* accepted,
                double& result) {
    std::optional<ReadValue> read = readCalcValue(reader.text(name), quantity);
    if (!read || !(read->value >= 0) || read->value > most * 1.0003L)
        return reader.fail(std::string("--") + name + ": accepts " + accepted);
    result = static_cast<double>(read->value);
    return true;
}

bool frequencyValue(ValueReader& reader, const char* name, double& result) {
    std::optional<ReadValue> read = readCalcValue(reader.text(name), Quantity::frequency);
    if (!read || !engine::withinFieldLimits(read->value, frequencyLimits.lowest, frequencyLimits.highest))
        return reader.fail(std::string("--") + name +
                           ": accepts a frequency in hertz from 1 to 100G, such as 100M, 1.5G, 1E8 or 145,5M");
    result = static_cast<double>(read->value);
    return true;
}

// A sweep's range, its number of points and their spacing.
bool sweepRange(ValueReader& reader, FrequencySweep& sweep) {
    const char* needed = "needs --frequency, or --from-frequency and --to-frequency";
    for (const char* name : {"from-frequency", "to-frequency"})
        if (!reader.has(name)) return reader.fail(std::string("--") + name + ": missing; a sweep " + needed);
    if (!frequencyValue(reader, "from-frequency", sweep.fromHertz) ||
        !frequencyValue(reader, "to-frequency", sweep.toHertz))
        return false;
    if (sweep.toHertz <= sweep.fromHertz)
        return reader.fail("--to-frequency: accepts a frequency above --from-frequency");
    sweep.points = 11;
    if (reader.has("points")) {
        const std::string& text = reader.text("points");
        char* end = nullptr;
        const long points = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || !std::isdigit(static_cast<unsigned char>(text[0])) || points < 2 ||
            points > mostSweepPoints)
            return reader.fail("--points: accepts a whole number of frequencies from 2 to " +
                               std::to_string(mostSweepPoints) + ", such as 11");
        sweep.points = points;
    }
    // Logarithmic unless told, once the sweep spans a decade: the plot's axis is.
    sweep.spacing = sweep.toHertz >= 10 * sweep.fromHertz ? SweepSpacing::logarithmic : SweepSpacing::linear;
    if (reader.has("spacing")) {
        const std::string spacing = lowered(reader.text("spacing"));
        if (spacing != "log" && spacing != "linear")
            return reader.fail("--spacing: accepts log (equal ratios of frequency) or linear (equal steps)");
        sweep.spacing = spacing == "log" ? SweepSpacing::logarithmic : SweepSpacing::linear;
    }
    return true;
}

// The frequency or sweep of a pad's response and the strays of its resistors.
bool sweepOptions(ValueReader& reader, std::optional<FrequencySweep>& result) {
    const bool single = reader.has("frequency");
    const bool range =
        reader.has("from-frequency") || reader.has("to-frequency") || reader.has("points") || reader.has("spacing");
    const char* needed = "needs --frequency, or --from-frequency and --to-frequency";
    if (!single && !range) {
        for (const char* stray : {"lead-inductance", "shunt-capacitance", "strays"})
            if (reader.has(stray)) return reader.fail(std::string("--") + stray + ": " + needed);
        return true;
    }
    if (single && reader.has("spacing"))
        return reader.fail("--spacing: applies only to a sweep from --from-frequency to --to-frequency");
    if (single && range)
        return reader.fail(
            "--frequency and --from-frequency: contradictory; give one frequency or a sweep from --from-frequency to "
            "--to-frequency in --points steps");
    FrequencySweep sweep;
    if (single) {
        if (!frequencyValue(reader, "frequency", sweep.fromHertz)) return false;
        sweep.toHertz = sweep.fromHertz;
    } else if (!sweepRange(reader, sweep)) {
        return false;
    }
    if (reader.has("lead-inductance") &&
        !strayValue(reader, "lead-inductance", Quantity::inductance, mostLeadHenries,
                    "an inductance in henries from 0 to 10u, such as 5n, 0.5n or 0", sweep.strays.leadHenries))
        return false;
    if (reader.has("shunt-capacitance") &&
        !strayValue(reader, "shunt-capacitance", Quantity::capacitance, mostShuntFarads,
                    "a capacitance in farads from 0 to 1n, such as 0.3p, 300f or 0", sweep.strays.shuntFarads))
        return false;
    if (reader.has("strays")) {
        if (lowered(reader.text("strays")) != "package")
            return reader.fail("--strays: accepts package, each part with the strays of its package");
        for (const char* stray : {"lead-inductance", "shunt-capacitance"})
            if (reader.has(stray))
                return reader.fail(std::string("--strays=package and --") + stray +
                                   ": contradictory; each part takes its package's strays, or every resistor the "
                                   "strays given");
        sweep.packageStrays = true;
    }
    result = sweep;
    return true;
}

// --source and --load, or --impedance for both.
bool impedances(ValueReader& reader, double& source, double& load) {
    long double ohms = 0;
    if (reader.has("impedance")) {
        for (const char* end : {"source", "load"})
            if (reader.has(end))
                return reader.fail(std::string("--impedance and --") + end +
                                   ": contradictory; --impedance is both the source and the load");
        if (!reader.value("impedance", engine::impedanceLimits, unit::ohm, "an impedance", ohms)) return false;
        source = load = static_cast<double>(ohms);
        return true;
    }
    if (!reader.value("source", engine::impedanceLimits, unit::ohm, "an impedance", ohms)) return false;
    source = static_cast<double>(ohms);
    if (!reader.value("load", engine::impedanceLimits, unit::ohm, "an impedance", ohms)) return false;
    load = static_cast<double>(ohms);
    return true;
}

// A whole number of parts from 1 to 4, as --parts takes it.
bool partsOption(ValueReader& reader, int& parts) {
    const std::string& text = reader.text("parts");
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + engine::mostNetworkParts)
        return reader.fail("--parts: accepts a whole number of parts from 1 to 4");
    parts = text[0] - '0';
    return true;
}

// The source power, series, pair or parts, and tolerance of any pad.
bool padOptionsCommon(ValueReader& reader, double& sourceWatts, std::optional<engine::StandardSeries>& series,
                      bool& pair, int& parts, std::optional<double>& tolerancePercent) {
    if (reader.has("source-power")) {
        long double watts = 0;
        bool inDecibels = false;
        if (!reader.level("source-power", engine::sourceWattsLimits, unit::watt, "a power", watts, inDecibels))
            return false;
        if (inDecibels &&
            !engine::withinFieldLimits(watts, engine::sourceWattsLimits.lowest, engine::sourceWattsLimits.highest))
            return reader.fail("--source-power: accepts a power from " +
                               limitsText(shownLimits(engine::sourceWattsLimits, unit::watt), unit::watt) + ", " +
                               valueForms(unit::watt));
        sourceWatts = static_cast<double>(watts);
    }
    if (!reader.series(series) || !reader.stock(series.has_value())) return false;
    const bool values = series || reader.has("stock");
    const char* needed = ": needs --series, the series to take values from, or --stock, the parts on hand";
    if (reader.has("pair") && !values) return reader.fail(std::string("--pair") + needed);
    pair = reader.has("pair");
    if (reader.has("parts")) {
        if (!values) return reader.fail(std::string("--parts") + needed);
        if (pair) return reader.fail("--pair and --parts: contradictory; --pair is --parts=2");
        if (!partsOption(reader, parts)) return false;
    }
    if (reader.has("tolerance")) {
        std::optional<ReadValue> percent = readCalcValue(reader.text("tolerance"), Quantity::percent);
        if (!percent || !engine::withinFieldLimits(percent->value, toleranceLimits.lowest, toleranceLimits.highest))
            return reader.fail("--tolerance: accepts a tolerance in per cent from 0.001 to 50, such as 1 or 0.1");
        tolerancePercent = static_cast<double>(percent->value);
    }
    return true;
}

// The impedances, and the options a pad and a table share: source power, series, pair, tolerance.
bool padCommon(ValueReader& reader, PadRequest& pad) {
    return impedances(reader, pad.sourceOhms, pad.loadOhms) &&
           padOptionsCommon(reader, pad.sourceWatts, pad.series, pad.pair, pad.parts, pad.tolerancePercent);
}

// A plain number, with a point or a comma as its decimal point and, where `negative` allows, a
// minus sign, then nothing but one of `units` if any ("40", "-10,5", "85°C"); nothing for any
// other text.
std::optional<double> plainValue(std::string text, bool negative, std::initializer_list<const char*> units) {
    for (const char* unitText : units)
        if (text.size() > std::strlen(unitText) && text.ends_with(unitText)) {
            text.erase(text.size() - std::strlen(unitText));
            break;
        }
    const size_t start = negative && text.starts_with('-') ? 1 : 0;
    const size_t point = text.find_first_of(".,", start);
    auto digits = [&text](size_t from, size_t to) {
        return from < to && std::all_of(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(to),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    };
    if (point == std::string::npos ? !digits(start, text.size())
                                   : !digits(start, point) || !digits(point + 1, text.size()))
        return std::nullopt;
    if (point != std::string::npos) text[point] = '.';
    return std::strtod(text.c_str(), nullptr);
}

// The stress on the parts, asked for by --stress or by giving the source's power or level, and the
// packages the parts are checked in: --package (a name of the table or auto), --package-table,
// --ambient and, for auto, --margin. The table and the name in it are looked at when the command
// runs.
bool partOptions(ValueReader& reader, PartRequest& parts) {
    if (reader.has("stock")) parts.stockFile = reader.text("stock");
    parts.stress = reader.has("stress") || reader.has("source-power") || reader.has("source-level");
    if (reader.has("package")) {
        const std::string& name = reader.text("package");
        if (name.empty()) return reader.fail("--package: accepts a package of the table, such as 1206, or auto");
        parts.package = lowered(name) == "auto" ? PackageMode::automatic : PackageMode::named;
        parts.packageName = name;
    }
    for (const char* needs : {"package-table", "ambient", "tcr"})
        if (reader.has(needs) && parts.package == PackageMode::none)
            return reader.fail(std::string("--") + needs + ": needs --package, the package to check the parts in");
    if (reader.has("strays") && parts.package == PackageMode::none)
        return reader.fail("--strays=package: needs --package, the package whose strays each part takes");
    if (reader.has("margin") && parts.package != PackageMode::automatic)
        return reader.fail("--margin: applies only to --package=auto");
    if (reader.has("package-table")) {
        if (reader.text("package-table").empty())
            return reader.fail("--package-table: accepts a file of packages, such as packages.csv");
        parts.tableFile = reader.text("package-table");
    }
    if (reader.has("ambient")) {
        const std::optional<double> celsius = plainValue(reader.text("ambient"), true, {"°C", "C"});
        if (!celsius || *celsius < ambientLimits.lowest || *celsius > ambientLimits.highest)
            return reader.fail("--ambient: accepts a temperature in °C from -55 to 200, such as 40, 85C or -20");
        parts.ambientC = *celsius;
    }
    if (reader.has("tcr")) {
        const std::optional<double> ppm = plainValue(reader.text("tcr"), false, {"ppm/K", "ppm"});
        if (!ppm || *ppm > tcrLimits.highest)
            return reader.fail(
                "--tcr: accepts a temperature coefficient in ppm per kelvin either way, from 0 to "
                "10000, such as 50 or 250ppm");
        parts.tcrPpmPerK = *ppm;
    }
    if (reader.has("margin")) {
        const std::optional<double> margin = plainValue(reader.text("margin"), false, {});
        if (!margin || *margin < marginLimits.lowest || *margin > marginLimits.highest)
            return reader.fail("--margin: accepts a factor from 1 to 10, such as 2 or 1.5");
        parts.margin = *margin;
    }
    return true;
}

// --load-vswr or --load-return-loss: the reflection of a mismatched load, the phase left open.
bool loadOptions(ValueReader& reader, std::optional<double>& loadRho) {
    if (reader.has("load-vswr") && reader.has("load-return-loss"))
        return reader.fail(
            "--load-vswr and --load-return-loss: contradictory, two ways of giving the load's mismatch; give one");
    if (reader.has("load-vswr")) {
        const std::optional<double> vswr = plainValue(reader.text("load-vswr"), false, {":1"});
        if (!vswr || *vswr < loadVswrLimits.lowest || *vswr > loadVswrLimits.highest)
            return reader.fail("--load-vswr: accepts a VSWR from 1 to 100, such as 2, 1.5 or 1.5:1");
        loadRho = rhoOfVswr(*vswr);
    }
    if (reader.has("load-return-loss")) {
        std::optional<ReadValue> db = readCalcValue(reader.text("load-return-loss"), Quantity::attenuation);
        if (!db || !engine::withinFieldLimits(db->value, loadReturnLossLimits.lowest, loadReturnLossLimits.highest))
            return reader.fail("--load-return-loss: accepts a return loss from 0.1 to 100 dB, such as 10, 20dB or 9,5");
        loadRho = rhoOfReturnLossDb(static_cast<double>(db->value));
    }
    return true;
}

engine::ValueLimits attenuationLimits(double sourceOhms, double loadOhms) {
    return {engine::minimumLoss(sourceOhms, loadOhms).attenuationDb, engine::highestAttenuationDb};
}

bool parseNetworkPad(engine::NetworkPadType type, const CommandLine& line, CalcRequest& request, std::string& error) {
    request.command = CalcCommand::networkPad;
    NetworkRequest& pad = request.network;
    pad.type = type;
    ValueReader reader(line, error);
    for (const char* other : {"resistors", "source-level", "load-level", "levels"})
        if (reader.has(other))
            return reader.fail(std::string("--") + other + ": applies only to the pi, tee and balanced pads");
    if (!impedances(reader, pad.sourceOhms, pad.loadOhms)) return false;
    const bool equal = pad.sourceOhms == pad.loadOhms;
    if (type == engine::NetworkPadType::bridgedTee && !equal)
        return reader.fail(
            "calc pad bridged-tee: --source and --load differ; the bridged Tee is for equal "
            "impedances only, as --impedance=Z");
    if (type == engine::NetworkPadType::lPad) {
        if (equal)
            return reader.fail("calc pad l-pad: --source and --load are equal; an L-pad matches unequal impedances");
        for (const char* fixed : {"attenuation", "minimum-loss"})
            if (reader.has(fixed))
                return reader.fail(std::string("--") + fixed +
                                   ": the L-pad's loss is fixed by its impedances, the least that matches them");
    } else if (type == engine::NetworkPadType::bridgedTee && reader.has("minimum-loss")) {
        return reader.fail("--minimum-loss: the bridged Tee takes --attenuation");
    } else if (reader.has("attenuation") && reader.has("minimum-loss")) {
        return reader.fail("--attenuation and --minimum-loss: contradictory, two ways of fixing the attenuation");
    } else if (reader.has("minimum-loss")) {
        pad.minimumLoss = true;
    } else {
        long double db = 0;
        if (!reader.value("attenuation", attenuationLimits(pad.sourceOhms, pad.loadOhms), unit::decibel,
                          "an attenuation", db))
            return false;
        pad.attenuationDb = static_cast<double>(db);
    }
    return padOptionsCommon(reader, pad.sourceWatts, pad.series, pad.pair, pad.parts, pad.tolerancePercent) &&
           sweepOptions(reader, pad.sweep) && partOptions(reader, request.parts) &&
           loadOptions(reader, request.loadRho) && reader.format(request.format, true);
}

bool parseSplitter(const std::vector<std::string>& arguments, CalcRequest& request, std::string& error) {
    CommandLine line;
    if (!splitCommandLine("splitter", arguments, splitterOptions, line, error)) return false;
    ValueReader reader(line, error);
    if (!line.words.empty()) return reader.fail("calc splitter: takes options only: " + optionList(splitterOptions));
    NetworkRequest& splitter = request.network;
    splitter.type = engine::NetworkPadType::splitter;
    long double ohms = 0;
    if (!reader.value("impedance", engine::impedanceLimits, unit::ohm, "an impedance", ohms)) return false;
    splitter.sourceOhms = splitter.loadOhms = static_cast<double>(ohms);
    if (reader.has("ways")) {
        const std::string& text = reader.text("ways");
        char* end = nullptr;
        const long ways = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || !std::isdigit(static_cast<unsigned char>(text[0])) ||
            ways < engine::fewestWays || ways > engine::mostWays)
            return reader.fail("--ways: accepts a whole number of outputs from 2 to 16");
        splitter.ways = static_cast<int>(ways);
    }
    return padOptionsCommon(reader, splitter.sourceWatts, splitter.series, splitter.pair, splitter.parts,
                            splitter.tolerancePercent) &&
           sweepOptions(reader, splitter.sweep) && partOptions(reader, request.parts) &&
           loadOptions(reader, request.loadRho) && reader.format(request.format, true);
}

bool padLevels(ValueReader& reader, PadRequest& pad) {
    if (reader.has("source-power"))
        return reader.fail("--source-power and --source-level: contradictory; the source level is the source's power");
    bool volts = false;
    if (reader.has("levels")) {
        const std::string& levels = reader.text("levels");
        if (levels != "W" && levels != "w" && levels != "V" && levels != "v")
            return reader.fail("--levels: accepts W (levels in watts) or V (levels in volts)");
        volts = levels == "V" || levels == "v";
    }
    const uint8_t levelUnit = volts ? unit::volt : unit::watt;
    const char* what = volts ? "a voltage" : "a power";
    // A level in the unit of --levels, or in dBm or dBW, checked as a power then.
    auto readLevel = [&](const char* name, engine::ValueLimits watts, double ohms, double& result) {
        long double level = 0;
        bool inDecibels = false;
        if (!reader.level(name, volts ? engine::voltsLimits(watts, ohms) : watts, levelUnit, what, level, inDecibels))
            return false;
        if (inDecibels) {
            const engine::ValueLimits shown = shownLimits(watts, unit::watt);
            if (!engine::withinFieldLimits(level, shown.lowest, shown.highest))
                return reader.fail(std::string("--") + name + ": accepts a power from " +
                                   limitsText(shown, unit::watt) + ", " + valueForms(unit::watt));
            result = static_cast<double>(level);
        } else {
            result = volts ? engine::wattsFromVolts(level, ohms) : static_cast<double>(level);
        }
        return true;
    };
    if (!readLevel("source-level", engine::sourceWattsLimits, pad.sourceOhms, pad.sourceWatts)) return false;
    const engine::ValueLimits loadWatts =
        engine::loadWattsLimits(pad.sourceWatts, engine::minimumLoss(pad.sourceOhms, pad.loadOhms).ratio);
    return readLevel("load-level", loadWatts, pad.loadOhms, pad.loadWatts);
}

bool padResistors(ValueReader& reader, PadRequest& pad) {
    const std::string& text = reader.text("resistors");
    std::vector<std::string> values;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        values.push_back(text.substr(start, comma - start));
    values.push_back(text.substr(start));
    const engine::ValueLimits limits =
        shownLimits(engine::resistorLimits(pad.type, pad.sourceOhms, pad.loadOhms), unit::ohm);
    if (values.size() != 3)
        return reader.fail("--resistors: accepts three resistances R1,R2,R3 from " + limitsText(limits, unit::ohm) +
                           " (a point or a prefix letter as the decimal point, such as 61.11,247.5,61.11)");
    std::array<long double, 3> ohms{};
    for (size_t k = 0; k < 3; ++k)
        if (!reader.valueOf("resistors", values[k], limits, unit::ohm, "three resistances R1,R2,R3 each", ohms[k]))
            return false;
    pad.resistors = {static_cast<double>(ohms[0]), static_cast<double>(ohms[1]), static_cast<double>(ohms[2])};
    return true;
}

bool parsePad(const std::vector<std::string>& arguments, CalcRequest& request, std::string& error) {
    CommandLine line;
    if (!splitCommandLine("pad", arguments, padOptions, line, error)) return false;
    PadRequest& pad = request.pad;
    if (line.words.size() == 1 && networkPadTypes.count(lowered(line.words[0])) != 0)
        return parseNetworkPad(networkPadTypes.at(lowered(line.words[0])), line, request, error);
    if (!padType("pad", line, pad.type, error)) return false;
    ValueReader reader(line, error);
    std::vector<std::string> ways;
    for (const char* way : {"attenuation", "minimum-loss", "resistors"})
        if (reader.has(way)) ways.push_back(way);
    if (reader.has("source-level") || reader.has("load-level"))
        ways.push_back(reader.has("source-level") ? "source-level" : "load-level");
    const char* oneWay = "give one of --attenuation, --minimum-loss, --resistors or --source-level with --load-level";
    if (ways.empty()) return reader.fail(std::string("calc pad: the attenuation is not fixed; ") + oneWay);
    if (ways.size() > 1)
        return reader.fail("--" + ways[0] + " and --" + ways[1] +
                           ": contradictory, two ways of fixing the attenuation; " + oneWay);
    if (!reader.has("source-level") && reader.has("levels"))
        return reader.fail("--levels: applies only to --source-level and --load-level");
    if (!padCommon(reader, pad)) return false;
    if (reader.has("attenuation")) {
        pad.goal = PadGoal::attenuation;
        long double db = 0;
        if (!reader.value("attenuation", attenuationLimits(pad.sourceOhms, pad.loadOhms), unit::decibel,
                          "an attenuation", db))
            return false;
        pad.attenuationDb = static_cast<double>(db);
    } else if (reader.has("minimum-loss")) {
        pad.goal = PadGoal::minimumLoss;
    } else if (reader.has("resistors")) {
        pad.goal = PadGoal::resistors;
        if (!padResistors(reader, pad)) return false;
    } else {
        pad.goal = PadGoal::levels;
        if (!padLevels(reader, pad)) return false;
    }
    return sweepOptions(reader, pad.sweep) && partOptions(reader, request.parts) &&
           loadOptions(reader, request.loadRho) && reader.format(request.format, true);
}

bool parseTable(const std::vector<std::string>& arguments, CalcRequest& request, std::string& error) {
    CommandLine line;
    if (!splitCommandLine("table", arguments, tableOptions, line, error)) return false;
    PadRequest& pad = request.pad;
    if (!padType("table", line, pad.type, error)) return false;
    ValueReader reader(line, error);
    if (!padCommon(reader, pad)) return false;
    const engine::ValueLimits limits = attenuationLimits(pad.sourceOhms, pad.loadOhms);
    long double from = 0, to = 0, step = 0;
    if (!reader.value("from", limits, unit::decibel, "an attenuation", from) ||
        !reader.value("to", limits, unit::decibel, "an attenuation", to) ||
        !reader.value("step", {0.001, engine::highestAttenuationDb}, unit::decibel, "a step", step))
        return false;
    if (to < from) return reader.fail("--to: accepts an attenuation not below --from");
    TableSteps& table = request.table;
    table.fromDb = static_cast<double>(from);
    table.toDb = static_cast<double>(to);
    table.stepDb = static_cast<double>(step);
    // A last step that falls a rounding error short of --to still belongs to the table.
    table.rows = static_cast<long>(std::floor((to - from) / step + 1e-9L)) + 1;
    return partOptions(reader, request.parts) && reader.format(request.format, true);
}

bool parseParallel(const std::vector<std::string>& arguments, CalcRequest& request, std::string& error) {
    CommandLine line;
    if (!splitCommandLine("parallel", arguments, parallelOptions, line, error)) return false;
    ValueReader reader(line, error);
    const std::string accepted =
        "2 to 8 resistances from " + limitsText(parallelLimits, unit::ohm) + ", " + valueForms(unit::ohm);
    if (line.words.size() < 2 || line.words.size() > 8)
        return reader.fail("calc parallel: the resistors: accepts " + accepted);
    for (const std::string& word : line.words) {
        std::optional<ReadValue> ohms = readCalcValue(word, Quantity::resistance);
        if (!ohms || !engine::withinFieldLimits(ohms->value, parallelLimits.lowest, parallelLimits.highest))
            return reader.fail("calc parallel: the resistors: accepts " + accepted);
        request.resistors.push_back(static_cast<double>(ohms->value));
    }
    return reader.format(request.format, false);
}

bool parseSecondResistor(const std::vector<std::string>& arguments, CalcRequest& request, std::string& error) {
    CommandLine line;
    if (!splitCommandLine("second-resistor", arguments, secondResistorOptions, line, error)) return false;
    ValueReader reader(line, error);
    if (!line.words.empty())
        return reader.fail("calc second-resistor: takes options only: " + optionList(secondResistorOptions));
    long double target = 0;
    if (!reader.value("target", finderTargetLimits, unit::ohm, "a resistance", target, false)) return false;
    request.target = static_cast<double>(target);
    if (!reader.series(request.series)) return false;
    if (reader.has("ra") || !request.series) {
        long double ra = 0;
        const engine::ValueLimits raLimits{finderRaMargin * request.target, finderTargetLimits.highest};
        if (!reader.value("ra", raLimits, unit::ohm, "a resistance", ra, false)) return false;
        request.ra = static_cast<double>(ra);
    }
    return reader.format(request.format, false);
}

bool parseNearest(const std::vector<std::string>& arguments, CalcRequest& request, std::string& error) {
    CommandLine line;
    if (!splitCommandLine("nearest", arguments, nearestOptions, line, error)) return false;
    ValueReader reader(line, error);
    const std::string accepted =
        "a resistance from " + limitsText(parallelLimits, unit::ohm) + ", " + valueForms(unit::ohm);
    if (line.words.size() != 1) return reader.fail("calc nearest: the value: accepts " + accepted);
    std::optional<ReadValue> ohms = readCalcValue(line.words[0], Quantity::resistance);
    if (!ohms || !engine::withinFieldLimits(ohms->value, parallelLimits.lowest, parallelLimits.highest))
        return reader.fail("calc nearest: the value: accepts " + accepted);
    request.value = ohms->value;
    return reader.series(request.series) && reader.format(request.format, false);
}

// A list of values, comma-separated: the commas separate, so a point or a prefix letter is the
// decimal point ("4k7,10k").
std::vector<std::string> commaSeparated(const std::string& text) {
    std::vector<std::string> items;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        items.push_back(text.substr(start, comma - start));
    items.push_back(text.substr(start));
    return items;
}

// The values --exclude names, each exactly a value of the series (4k7 is 4.7 kΩ alone).
bool excludedValues(ValueReader& reader, CombineRequest& combine) {
    const std::string series(engine::seriesName(combine.series));
    for (const std::string& item : commaSeparated(reader.text("exclude"))) {
        std::optional<ReadValue> ohms = readCalcValue(item, Quantity::resistance);
        if (!ohms || !engine::isSeriesValue(combine.series, ohms->value)) {
            std::string message = "--exclude: accepts values of the series " + series;
            message += ", separated by commas, such as 1k,10k (";
            message += item;
            return reader.fail(message + " is not one)");
        }
        const int step = engine::seriesStepAtOrBelow(combine.series, ohms->value);
        combine.excluded.push_back(static_cast<double>(engine::seriesStepValue(combine.series, step)));
    }
    std::sort(combine.excluded.begin(), combine.excluded.end());
    return true;
}

bool combineRange(ValueReader& reader, CombineRequest& combine) {
    long double from = combine.fromOhms, to = combine.toOhms;
    if (reader.has("from") && !reader.value("from", combineLimits, unit::ohm, "a resistance", from, false))
        return false;
    if (reader.has("to") && !reader.value("to", combineLimits, unit::ohm, "a resistance", to, false)) return false;
    if (to < from) return reader.fail("--to: accepts a resistance not below --from");
    combine.fromOhms = static_cast<double>(from);
    combine.toOhms = static_cast<double>(to);
    if (reader.has("stock")) return true;  // its values are read when the command runs
    for (double value : engine::seriesValuesBetween(combine.series, from, to))
        if (!std::binary_search(combine.excluded.begin(), combine.excluded.end(), value))
            combine.values.push_back(value);
    if (combine.values.empty())
        return reader.fail("calc combine: no value of " + std::string(engine::seriesName(combine.series)) +
                           " is left from --from to --to to take parts from");
    return true;
}

bool parseCombine(const std::vector<std::string>& arguments, CalcRequest& request, std::string& error) {
    CommandLine line;
    if (!splitCommandLine("combine", arguments, combineOptions, line, error)) return false;
    ValueReader reader(line, error);
    if (!line.words.empty()) return reader.fail("calc combine: takes options only: " + optionList(combineOptions));
    CombineRequest& combine = request.combine;
    long double target = 0;
    if (!reader.value("target", combineLimits, unit::ohm, "a resistance", target, false)) return false;
    combine.targetOhms = static_cast<double>(target);
    std::optional<engine::StandardSeries> series;
    if (!reader.series(series) || !reader.stock(series.has_value())) return false;
    if (series) combine.series = *series;
    if (reader.has("stock") && reader.has("exclude"))
        return reader.fail("--exclude: applies to --series; a value left out of the stock is not taken");
    if (reader.has("parts")) {
        if (!partsOption(reader, combine.fewestParts)) return false;
        combine.mostParts = combine.fewestParts;
    }
    if (reader.has("exclude") && !excludedValues(reader, combine)) return false;
    if (reader.has("stock")) request.parts.stockFile = reader.text("stock");
    if (!combineRange(reader, combine) || !reader.format(request.format, true)) return false;
    if (request.format != OutputFormat::text && request.format != OutputFormat::json &&
        request.format != OutputFormat::csv)
        return reader.fail("--format: accepts text, json or csv");
    return true;
}

}  // namespace

std::vector<CalcCommandOptions> calcCommandOptions() {
    return {{"pad", padOptions},
            {"splitter", splitterOptions},
            {"table", tableOptions},
            {"parallel", parallelOptions},
            {"second-resistor", secondResistorOptions},
            {"nearest", nearestOptions},
            {"combine", combineOptions}};
}

bool parseCalcArguments(const std::vector<std::string>& arguments, CalcRequest& request, std::string& error) {
    const char* commands = "pad, splitter, table, parallel, second-resistor, nearest, combine or --help";
    if (arguments.empty()) {
        error = std::string("calc: a command is missing: ") + commands;
        return false;
    }
    const std::string command = lowered(arguments[0]);
    if (command == "--version") {
        request.command = CalcCommand::version;
        return true;
    }
    // Help for calc, or for any of its commands: "calc pad --help".
    for (const std::string& argument : arguments)
        if (argument == "--help" || argument == "-h" || (&argument == &arguments[0] && command == "help")) {
            request.command = CalcCommand::help;
            return true;
        }
    const std::map<std::string, CalcCommand> known{{"pad", CalcCommand::pad},
                                                   {"splitter", CalcCommand::splitter},
                                                   {"table", CalcCommand::table},
                                                   {"parallel", CalcCommand::parallel},
                                                   {"second-resistor", CalcCommand::secondResistor},
                                                   {"nearest", CalcCommand::nearest},
                                                   {"combine", CalcCommand::combine}};
    auto found = known.find(command);
    if (found == known.end()) {
        error = "calc: unknown command " + command + "; it takes " + commands;
        return false;
    }
    request.command = found->second;
    switch (request.command) {
    case CalcCommand::pad: return parsePad(arguments, request, error);
    case CalcCommand::splitter: return parseSplitter(arguments, request, error);
    case CalcCommand::table: return parseTable(arguments, request, error);
    case CalcCommand::parallel: return parseParallel(arguments, request, error);
    case CalcCommand::secondResistor: return parseSecondResistor(arguments, request, error);
    case CalcCommand::nearest: return parseNearest(arguments, request, error);
    case CalcCommand::combine: return parseCombine(arguments, request, error);
    case CalcCommand::networkPad:
    case CalcCommand::version:
    case CalcCommand::help: break;
    }
    return true;
}

}  // namespace calc
