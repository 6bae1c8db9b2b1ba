// The program's command line: options (--…) set apart from the colour numbers.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

// What the headless front-end can make the program meet (--simulate=NAME): an old DOS, a display
// without colour, a floating-point fault at the first key read, a heap that has nothing left.
enum class Simulated : uint8_t { nothing, dos3, mono, overflow, invalid, divide, heap };

// "dos3" -> Simulated::dos3, …; nothing for a name that is none of them.
std::optional<Simulated> simulationByName(const std::string& name);

// What a host answers the machine's start-up questions with, and the faults the machine is to meet.
struct MachineAnswers {
    bool colourDisplay = true;
    uint8_t dosMajor = 7, dosMinor = 10;
    platform::Simulation faults;
};

// The answers a host is to give and the faults its machine is to meet for `what`.
MachineAnswers applySimulation(Simulated what);

struct Options {
    std::string frontend;  // "window", "terminal", "headless" or empty for the default
    std::optional<std::string> keys;
    std::string screenFile, screenColoursFile, screenshotFile;
    std::string describeFile;            // where the headless run writes the screen's description as JSON
    std::optional<double> clockSeconds;  // seconds since midnight
    Simulated simulate = Simulated::nothing;
    int scale = 0;  // window scale; 0 for the default
    // Where saves and the help export go: the folder given (--directory), the program's folder in
    // the documents folder (--documents), or the current directory (neither).
    std::string directory;
    bool documents = false;
    bool help = false, version = false;
    std::vector<std::string> parameters;  // everything that is not an option: the colour numbers
};

// One option of the program (calc has its own): the parser, --help and the test of the manual page
// and the completion all read the one table of them.
struct ProgramOption {
    std::string_view name;  // with its "--"
    bool takesValue;        // written --name=VALUE
    // What the value is, as --help and the manual page show it ("N", "FILE|-"); empty where the
    // value is one of `choices`.
    std::string_view placeholder;
    std::span<const std::string_view> choices;  // the values it takes, when they are a fixed set
    bool headless;                              // selects the headless front-end, refused with another
    std::string_view help;                      // one line for --help
    // Stores the value (or the flag) into the options; false with `error` set when it is refused.
    bool (*take)(const std::string& value, Options& options, std::string& error);
};

// Every option, in the order --help shows them.
std::span<const ProgramOption> programOptions();

// False with `error` set on a usage error.
bool parseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error);

// "HH:MM:SS" -> seconds since midnight.
std::optional<double> parseClock(const std::string& text);

std::string usageText();

// A usage error as the one line written on standard error: "mirdanox: " and the message, with
// control characters (a line break in an argument, an escape sequence) shown as '?'.
std::string usageErrorLine(const std::string& message);
