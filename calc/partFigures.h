// The figures of every part of a pad as built: what each dissipates and bears at the source's
// power (and at worst within the tolerance), and how it fares in its package.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/fault.h"
#include "engine/resistorPackages.h"

namespace calc {

enum class PackageMode : uint8_t { none, named, automatic };

// What the command line asks of the parts.
struct PartRequest {
    bool stress = false;  // --stress, or a package
    PackageMode package = PackageMode::none;
    std::string packageName;               // --package=NAME
    std::optional<std::string> tableFile;  // --package-table, else the table built in
    double ambientC = 25, margin = 2;      // --ambient, --margin
    std::optional<std::string> stockFile;  // --stock: the parts on hand the pad is built from

    bool wanted() const { return stress || package != PackageMode::none; }
};

struct BuiltPart {
    std::string name;    // R1 for a single value; R1A, R1B, … in the order the netlist writes them
    size_t element = 0;  // the pad's resistor it belongs to, an index into the pad network's elements
    double ohms = 0;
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
    bool fromStock = false;          // the pad is built from a stock, whose rows may name packages
    std::vector<PartFigures> parts;  // in the netlist's order
    engine::Fault fault = engine::Fault::none;

    // The names of the parts that fail their package, none without one.
    std::vector<std::string> failing() const {
        std::vector<std::string> names;
        if (mode != PackageMode::none)
            for (const PartFigures& figures : parts)
                if (!figures.passes()) names.push_back(figures.part.name);
        return names;
    }
};

}  // namespace calc
