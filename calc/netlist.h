// Writing SPICE netlist lines: resistors, a pad resistor made of its parts with its strays, and
// the AC analysis of a sweep.
#pragma once
#include <optional>
#include <string>

#include "calc/realisation.h"
#include "calc/sweep.h"

namespace calc {

struct Netlist {
    const std::string& suffix;  // tells the circuits of a table apart
    std::string& out;
    engine::Strays strays;  // of every pad resistor
    bool ac = false;        // the sources have an AC amplitude for a sweep

    std::string node(const std::string& name) const { return name == "0" ? name : name + suffix; }

    void resistor(const std::string& name, const std::string& from, const std::string& to, long double ohms);

    // One pad resistor: a single part, two in parallel or in series (joined at a node of their
    // own), or a network of them, each part its own resistor (R1A, R1B, … in the formula's order)
    // and each join of a series its own node (R1_join1, …); its lead inductance in series with the
    // parts, its shunt capacitance across the whole.
    void padResistor(const std::string& name, const std::string& from, const std::string& to,
                     const RealisedResistor& part);

    // One part with strays of its own: its inductance in series (through a node of its own),
    // its capacitance across the whole.
    void part(const std::string& name, const std::string& from, const std::string& to, double ohms,
              const engine::Strays& own);
    void capacitor(const std::string& name, const std::string& from, const std::string& to, double farads);

    // The parts of `network` from `from` to `to`, counting the parts and joins named so far.
    void networkParts(const std::string& name, const engine::ResistorNetwork& network, const std::string& from,
                      const std::string& to, int& parts, int& joins);

    // A voltage source of `volts` DC, and the same AC amplitude for a sweep.
    void source(const std::string& name, const std::string& plus, const std::string& minus, double volts);
};

RealisedResistor idealPart(double ohms);

// "* mirdanox calc: WHAT between S ohm and L ohm", the title line without its end.
void writeSpiceTitleLine(const std::string& what, double sourceOhms, double loadOhms, std::string& out);

// ".op", the ".ac" line of a sweep when there is one, ".end".
void writeSpiceAnalyses(const std::optional<FrequencySweep>& sweep, std::string& out);

}  // namespace calc
