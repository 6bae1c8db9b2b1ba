// A resistor network between ports, each resistor with its stray lead inductance and shunt
// capacitance, its nodes with their capacitance to ground, and its complex (AC) analysis by
// nodal admittances.
#pragma once
#include <complex>
#include <string>
#include <vector>

#include "engine/fault.h"

namespace engine {

// One resistor between two nodes (0 is the reference). Its resistance is one of the network's
// designed values, so that resistors made equal by the design stay equal when they are varied.
struct NetworkElement {
    std::string name;
    int from = 0, to = 0;
    size_t value = 0;           // index into the values
    size_t toleranceGroup = 0;  // resistors of one group are varied together in a worst case
};

// A port: the node pair it connects to and the resistive impedance it faces (the source at the
// input, the load at an output).
struct NetworkPort {
    int positive = 0, negative = 0;
    double ohms = 50;
};

// The strays of a resistor: its leads in series with it, a capacitance across the whole.
struct Strays {
    double leadHenries = 0, shuntFarads = 0;
};

struct Network {
    int nodeCount = 0;               // nodes 1 to nodeCount
    std::vector<std::string> nodes;  // their names, nodes[0] the reference's
    std::vector<NetworkElement> elements;
    std::vector<NetworkPort> ports;  // ports[0] the input, ports[1] the (first) output

    // Strays that differ from part to part, as each part's package has them: one for each
    // element, in place of the strays the analysis is given; none for those.
    std::vector<Strays> elementStrays;
    // The capacitance from each node to ground (index 0 the reference's), none for no node.
    std::vector<double> groundFarads;
    // Ground: the reference, or a node of its own beside a balanced pad, whose source is then
    // split in two halves about it (each half of the EMF behind half of the impedance), as a
    // balanced line is fed; the input is still terminated and driven between its two lines.
    int groundNode = 0;
    bool inputSplit = false;
};

// Node voltages, index 0 the reference, each held as the sum of a solution and its refinement
// in extended precision. A pad of high attenuation between very unequal impedances has nodes
// that ride far above the small differences across its arms, and those differences give its
// dissipations and its load voltage: taken part by part they keep their digits.
struct NodeVolts {
    std::vector<std::complex<long double>> coarse, fine;

    bool empty() const { return coarse.empty(); }
    std::complex<long double> at(int node) const {
        return coarse[static_cast<size_t>(node)] + fine[static_cast<size_t>(node)];
    }
    // The voltage of node `a` against node `b`.
    std::complex<long double> across(int a, int b) const {
        const auto i = static_cast<size_t>(a), j = static_cast<size_t>(b);
        return (coarse[i] - coarse[j]) + (fine[i] - fine[j]);
    }
};

// The node voltages with a source at `driven` (an EMF of `emfVolts` behind its port's impedance)
// and every other port terminated; index 0 is the reference. Empty with `fault` set when the
// network has no solution.
NodeVolts nodeVoltages(const Network& network, const std::vector<double>& values, size_t driven, double emfVolts,
                       double hertz, const Strays& strays, Fault& fault);

// The power each resistor dissipates, from node voltages at DC.
std::vector<double> elementWatts(const Network& network, const std::vector<double>& values, const NodeVolts& volts);

// The impedance looking into `port` with every other port terminated.
std::complex<double> portImpedance(const Network& network, const std::vector<double>& values, size_t port, double hertz,
                                   const Strays& strays, Fault& fault);

std::complex<long double> portVoltage(const Network& network, const NodeVolts& volts, size_t port);

// The figures at one frequency from the input to port `to`: the attenuation (the source's
// available power over the power in that port's termination), the phase of the voltage there
// against the source's EMF, and the reflection at the input and at that port.
struct NetworkResponse {
    double hertz = 0;
    double attenuationDb = 0, phaseDeg = 0;
    std::complex<double> inputOhms, outputOhms;
    double inputRho = 0, outputRho = 0;
    double inputReturnLossDb = 0, outputReturnLossDb = 0;
    double inputVswr = 1, outputVswr = 1;
    Fault fault = Fault::none;
};
NetworkResponse networkResponse(const Network& network, const std::vector<double>& values, double hertz,
                                const Strays& strays, size_t to = 1);

// The loss in dB from port `from` (driven) to port `to`, the other ports terminated.
double networkLossDb(const Network& network, const std::vector<double>& values, size_t from, size_t to, double hertz,
                     const Strays& strays, Fault& fault);

}  // namespace engine
