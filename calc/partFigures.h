// The figures of every part of a pad as built: what each dissipates and bears at the source's
// power (and at worst within the tolerance), and how it fares in its package.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/fault.h"
#include "engine/network.h"
#include "engine/resistorPackages.h"

namespace calc {

enum class PackageMode : uint8_t { none, named, automatic };

// What the command line asks of the parts.
struct PartRequest {
    bool stress = false;  // --stress, --source-power or --source-level
    PackageMode package = PackageMode::none;
    std::string packageName;               // --package=NAME
    std::optional<std::string> tableFile;  // --package-table, else the table built in
    double ambientC = 25, margin = 2;      // --ambient, --margin
    std::optional<double> tcrPpmPerK;      // --tcr, in place of each package's
    bool hot = true;                       // with a package, the parts hot: not where no output shows them
    std::optional<std::string> stockFile;  // --stock: the parts on hand the pad is built from

    bool wanted() const { return stress || package != PackageMode::none; }
};

struct BuiltPart {
    std::string name;    // R1 for a single value; R1A, R1B, … in the order the netlist writes them
    size_t element = 0;  // the pad's resistor it belongs to, an index into the pad network's elements
    double ohms = 0;
};

// A pad as it is built, part by part: every part of every resistor an element of its own.
struct PartCircuit {
    engine::Network network;  // the pad's nodes, the joins inside its resistors, one element per part
    std::vector<BuiltPart> parts;
    std::vector<double> values;  // each part's resistance: element k has value k
};

// The temperature a part's value holds at, from which its coefficient moves it.
constexpr double tcrReferenceC = 25;

// A part hot at full power: its film's rise over the ambient, the film's temperature, and its
// resistance there with its coefficient positive and negative (a datasheet bounds it either way).
struct HotPart {
    double riseK = 0, filmC = 0, tcrPpmPerK = 0;
    double ohmsPositive = 0, ohmsNegative = 0;
};

// The pad with every part hot, every coefficient the same way: parts of one make drift together.
struct HotPad {
    double attenuationDb = 0, inputReturnLossDb = 0, outputReturnLossDb = 0;
};

struct PartFigures {
    BuiltPart part;
    std::string resistor;                   // the name of the pad's resistor
    engine::PartLoad load;                  // at the source's power
    std::optional<engine::PartLoad> worst;  // the most of each over the tolerance corners

    // With a package: its name (the one named, the one chosen, or the largest where none
    // carries the part) and the part checked in it, alone.
    std::string package;
    bool stocked = false;                  // the package is the one its row of the stock names
    std::optional<size_t> stockedPackage;  // then its place in the table
    std::optional<engine::PackageCheck> check;
    std::optional<engine::PackageChoice> choice;  // --package=auto
    std::optional<HotPart> hot;                   // with a package: at the source's power, as built

    // The load the package is checked against: the worst case when there is one.
    engine::PartLoad checkedLoad() const { return worst ? *worst : load; }
    // It passes in its named package, or a package of the table carries it.
    bool passes() const { return choice ? choice->package.has_value() : check && check->passes(); }
};

struct PartReport {
    double sourceWatts = 1;
    std::optional<double> tolerancePercent;
    PackageMode mode = PackageMode::none;
    std::string packageName;  // the one named
    double ambientC = 25, margin = 2;
    std::vector<PartFigures> parts;                  // in the netlist's order
    std::optional<double> tcrPpmPerK;                // --tcr, in place of the packages'
    std::optional<HotPad> hotPositive, hotNegative;  // with a package: every part hot
    bool fromStock = false;                          // the pad is built from a stock, whose rows may name packages
    engine::Fault fault = engine::Fault::none;

    // How many parts fail their package, none without one.
    size_t failingCount() const {
        size_t count = 0;
        if (mode != PackageMode::none)
            for (const PartFigures& figures : parts) count += figures.passes() ? 0 : 1;
        return count;
    }
    // The names of the parts that fail their package, none without one.
    std::vector<std::string> failing() const {
        std::vector<std::string> names;
        if (mode != PackageMode::none)
            for (const PartFigures& figures : parts)
                if (!figures.passes()) names.push_back(figures.part.name);
        return names;
    }
};

// What a table's text row gives of the parts: the most any part dissipates and, with a package,
// how many parts fail it or, with auto, the package the most demanding part takes.
struct PartTableCells {
    PackageMode mode = PackageMode::none;
    double mostWatts = 0;
    size_t failing = 0;
    // With auto where every part is carried: the name of the package latest in the table's order
    // among those taken, held by the table of packages or by the report of the parts.
    const std::string* largest = nullptr;
};

}  // namespace calc
