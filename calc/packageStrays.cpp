// Every part with the strays of its package.
#include "calc/packageStrays.h"

#include <algorithm>

#include "calc/packageTable.h"

namespace calc {

PackageStrays packageStrays(const PartCircuit& circuit, const PartReport& parts,
                            const std::vector<engine::ResistorPackage>& packages) {
    PackageStrays result{circuit, {}};
    engine::Network& network = result.circuit.network;
    network.groundFarads.assign(static_cast<size_t>(network.nodeCount) + 1, 0);
    for (size_t k = 0; k < network.elements.size(); ++k) {
        const std::string& name = parts.parts[k].package;
        const std::optional<size_t> found = findPackage(packages, name);
        const engine::ResistorPackage package = found ? packages[*found] : engine::ResistorPackage{};
        result.packages.push_back(package.name);
        network.elementStrays.push_back({package.seriesHenries.value_or(0), package.parallelFarads.value_or(0)});
        const engine::NetworkElement& element = network.elements[k];
        for (int end : {element.from, element.to})
            network.groundFarads[static_cast<size_t>(end)] += package.groundFarads.value_or(0);
    }
    for (const engine::ResistorPackage& package : packages)
        if (std::find(result.packages.begin(), result.packages.end(), package.name) != result.packages.end())
            result.used.push_back(package);
    // A balanced pad's reference is its lower input line: ground is then a node of its own,
    // which the source, split about it, ties to the lines. Without any capacitance to ground
    // nothing reaches it, and the pad is left as it is.
    const bool balanced = std::any_of(network.ports.begin(), network.ports.end(),
                                      [](const engine::NetworkPort& port) { return port.negative != 0; });
    const bool grounded =
        std::any_of(network.groundFarads.begin(), network.groundFarads.end(), [](double farads) { return farads > 0; });
    if (balanced && grounded) {
        network.nodes.emplace_back("ground");
        network.groundNode = ++network.nodeCount;
        network.groundFarads.push_back(0);
        network.inputSplit = true;
    }
    return result;
}

}  // namespace calc
