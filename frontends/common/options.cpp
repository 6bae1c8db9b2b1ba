// Parsing the command line.
#include "frontends/common/options.h"

#include <array>

#include "platform/machine.h"

namespace {

bool takeValue(const std::string& argument, const char* name, std::string& value) {
    std::string prefix = std::string(name) + "=";
    if (argument.rfind(prefix, 0) != 0) return false;
    value = argument.substr(prefix.size());
    return true;
}

bool isOneOf(const std::string& value, std::initializer_list<const char*> choices) {
    for (const char* choice : choices)
        if (value == choice) return true;
    return false;
}

struct NamedSimulation {
    const char* name;
    Simulated simulated;
};
constexpr std::array<NamedSimulation, 6> simulations{{{"dos3", Simulated::dos3},
                                                      {"mono", Simulated::mono},
                                                      {"overflow", Simulated::overflow},
                                                      {"invalid", Simulated::invalid},
                                                      {"divide", Simulated::divide},
                                                      {"heap", Simulated::heap}}};

std::string simulationNames(const char* separator) {
    std::string names;
    for (const NamedSimulation& simulation : simulations)
        names += (names.empty() ? "" : separator) + std::string(simulation.name);
    return names;
}

}  // namespace

std::optional<Simulated> simulationByName(const std::string& name) {
    for (const NamedSimulation& simulation : simulations)
        if (name == simulation.name) return simulation.simulated;
    return std::nullopt;
}

// Exactly two digits for each of hours (0-23), minutes and seconds; no signs, blanks or other
// widths, which a scanf pattern would let through.
std::optional<double> parseClock(const std::string& text) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
    std::array<int, 3> fields{};
    for (size_t field = 0; field < fields.size(); ++field) {
        char tens = text[field * 3], ones = text[field * 3 + 1];
        if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return std::nullopt;
        fields[field] = (tens - '0') * 10 + (ones - '0');
    }
    if (fields[0] > 23 || fields[1] > 59 || fields[2] > 59) return std::nullopt;
    return fields[0] * 3600.0 + fields[1] * 60.0 + fields[2];
}

bool parseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error) {
    for (const std::string& argument : arguments) {
        std::string value;
        if (argument.rfind("--", 0) != 0) {
            options.parameters.push_back(argument);
        } else if (argument == "--help") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (takeValue(argument, "--frontend", value)) {
            if (!isOneOf(value, {"window", "terminal", "headless"})) {
                error = "unknown front-end '" + value + "' (window, terminal or headless)";
                return false;
            }
            options.frontend = value;
        } else if (takeValue(argument, "--keys", value)) {
            options.keys = value;
        } else if (takeValue(argument, "--screen", value)) {
            options.screenFile = value;
        } else if (takeValue(argument, "--screen-colours", value)) {
            options.screenColoursFile = value;
        } else if (takeValue(argument, "--screenshot", value)) {
            options.screenshotFile = value;
        } else if (takeValue(argument, "--clock", value)) {
            options.clockSeconds = parseClock(value);
            if (!options.clockSeconds) {
                error = "bad clock '" + value + "' (HH:MM:SS)";
                return false;
            }
        } else if (takeValue(argument, "--simulate", value)) {
            std::optional<Simulated> simulated = simulationByName(value);
            if (!simulated) {
                error = "unknown simulation '" + value + "' (" + simulationNames(", ") + ")";
                return false;
            }
            options.simulate = *simulated;
        } else if (takeValue(argument, "--scale", value)) {
            if (value.size() != 1 || value[0] < '1' || value[0] > '8') {
                error = "bad scale '" + value + "' (1 to 8)";
                return false;
            }
            options.scale = value[0] - '0';
        } else {
            error = "unknown option '" + argument + "'";
            return false;
        }
    }
    bool headlessOnly = options.keys || !options.screenFile.empty() || !options.screenColoursFile.empty() ||
                        !options.screenshotFile.empty() || options.clockSeconds ||
                        options.simulate != Simulated::nothing;
    if (headlessOnly && options.frontend.empty()) options.frontend = "headless";
    if (headlessOnly && options.frontend != "headless") {
        error = "--keys, --screen, --screen-colours, --screenshot, --clock and --simulate need --frontend=headless";
        return false;
    }
    return true;
}

std::string usageErrorLine(const std::string& message) {
    std::string line = "mirdanox: " + message;
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return line + "\n";
}

std::string usageText() {
    return "usage: mirdanox [--frontend=window|terminal|headless] [--scale=N] [colour numbers ...]\n"
           "       mirdanox --frontend=headless --keys=\"TOKENS\" [--screen=FILE|-] [--screen-colours=FILE|-]\n"
           "                [--screenshot=FILE.png] [--clock=HH:MM:SS]\n"
           "                [--simulate=" +
           simulationNames("|") +
           "] [colour numbers ...]\n"
           "       mirdanox --help | --version\n"
           "Up to six colour numbers (0..15): Background, Text, Ohms, Power, Menu bar text, Bar background.\n";
}

MachineAnswers applySimulation(Simulated what) {
    MachineAnswers answers;
    platform::simulation = platform::Simulation();
    switch (what) {
    case Simulated::nothing: break;
    case Simulated::dos3:
        answers.dosMajor = 3;
        answers.dosMinor = 30;
        break;
    case Simulated::mono: answers.colourDisplay = false; break;
    case Simulated::overflow: platform::simulation.faultAtFirstKeyRead = platform::FloatingFault::overflow; break;
    case Simulated::invalid: platform::simulation.faultAtFirstKeyRead = platform::FloatingFault::invalid; break;
    case Simulated::divide: platform::simulation.faultAtFirstKeyRead = platform::FloatingFault::divide; break;
    case Simulated::heap: platform::simulation.heapFails = true; break;
    }
    return answers;
}
