// The pad's resistors opened into their parts, walked in the netlist's order.
#include "calc/partCircuit.h"

namespace calc {

namespace {

class PartBuilder {
public:
    PartBuilder(const engine::Network& pad, PartCircuit& into) : circuit(into) {
        circuit.network.nodeCount = pad.nodeCount;
        circuit.network.nodes = pad.nodes;
        circuit.network.ports = pad.ports;
    }

    void resistor(const engine::NetworkElement& element, size_t index, const RealisedResistor& part) {
        padElement = &element;
        elementIndex = index;
        if (part.network) {
            int parts = 0, joins = 0;
            networkParts(*part.network, element.from, element.to, parts, joins);
        } else if (part.connection == Connection::series) {
            const int join = node(element.name + "_join1");
            add(element.name + "A", element.from, join, static_cast<double>(part.first));
            add(element.name + "B", join, element.to, static_cast<double>(part.second));
        } else if (part.connection == Connection::parallel) {
            add(element.name + "A", element.from, element.to, static_cast<double>(part.first));
            add(element.name + "B", element.from, element.to, static_cast<double>(part.second));
        } else {
            add(element.name, element.from, element.to, static_cast<double>(part.first));
        }
    }

private:
    int node(const std::string& name) {
        circuit.network.nodes.push_back(name);
        return ++circuit.network.nodeCount;
    }

    void add(const std::string& name, int from, int to, double ohms) {
        const size_t value = circuit.values.size();
        circuit.network.elements.push_back({name, from, to, value, padElement->toleranceGroup});
        circuit.values.push_back(ohms);
        circuit.parts.push_back({name, elementIndex, ohms});
    }

    void networkParts(const engine::ResistorNetwork& network, int from, int to, int& parts, int& joins) {
        const std::string& name = padElement->name;
        switch (network.joint) {
        case engine::Joint::single: add(name + static_cast<char>('A' + parts++), from, to, network.ohms); return;
        case engine::Joint::parallel:
            for (const engine::ResistorNetwork& branch : network.branches) networkParts(branch, from, to, parts, joins);
            return;
        case engine::Joint::series: break;
        }
        int start = from;
        for (size_t k = 0; k < network.branches.size(); ++k) {
            const int end = k + 1 == network.branches.size() ? to : node(name + "_join" + std::to_string(++joins));
            networkParts(network.branches[k], start, end, parts, joins);
            start = end;
        }
    }

    PartCircuit& circuit;
    const engine::NetworkElement* padElement = nullptr;
    size_t elementIndex = 0;
};

}  // namespace

PartCircuit partCircuit(const Report& report) {
    PartCircuit circuit;
    // Four parts to a resistor at most.
    const size_t most = report.network.elements.size() * 4;
    circuit.network.elements.reserve(most);
    circuit.values.reserve(most);
    circuit.parts.reserve(most);
    PartBuilder builder(report.network, circuit);
    for (size_t k = 0; k < report.network.elements.size(); ++k) {
        const engine::NetworkElement& element = report.network.elements[k];
        builder.resistor(element, k, builtPart(report, element.value));
    }
    return circuit;
}

}  // namespace calc
