// Synthesis of the bridged Tee, H-pad, L-pad and splitter, and the networks of every pad type.
#include "engine/networkPads.h"

#include <cmath>

#include "engine/match.h"
#include "engine/padSynthesis.h"

namespace engine {

namespace {

void finish(NetworkDesign& design, FaultCheck& check) {
    design.realisable = true;
    for (double& value : design.values) {
        value = static_cast<double>(check.result(value));
        design.realisable = design.realisable && value > 0 && std::isfinite(value);
    }
    design.fault = check.fault();
}

struct NetworkBuilder {
    Network network;

    int node(const std::string& name) {
        network.nodes.push_back(name);
        return network.nodeCount++ + 1;
    }
    void element(const std::string& name, int from, int to, size_t value) {
        network.elements.push_back({name, from, to, value, network.elements.size()});
    }
    void port(int positive, int negative, double ohms) { network.ports.push_back({positive, negative, ohms}); }
};

}  // namespace

NetworkDesign designBridgedTee(double ohms, double attenuationDb) {
    FaultCheck check;
    NetworkDesign design;
    design.attenuationDb = std::fmin(attenuationDb, highestAttenuationDb);
    const long double k = check.exp(design.attenuationDb / voltageDbPerNeper);
    const long double z = ohms;
    design.values = {ohms, static_cast<double>(check.divide(z, k - 1)), ohms, static_cast<double>(z * (k - 1))};
    finish(design, check);
    return design;
}

NetworkDesign designHPad(double sourceOhms, double loadOhms, double attenuationDb) {
    const PadDesign tee = designPad(PadType::tee, sourceOhms, loadOhms, attenuationDb);
    FaultCheck check;
    check.note(tee.fault);
    NetworkDesign design;
    design.attenuationDb = tee.attenuationDb;
    design.values = {tee.resistors.r1 / 2, tee.resistors.r2, tee.resistors.r3 / 2};
    finish(design, check);
    design.realisable = design.realisable && tee.realisable;
    return design;
}

NetworkDesign designLPad(double sourceOhms, double loadOhms) {
    FaultCheck check;
    NetworkDesign design;
    const long double high = std::fmax(sourceOhms, loadOhms), low = std::fmin(sourceOhms, loadOhms);
    const long double series = check.sqrt(high * (high - low));
    const long double shunt = low * check.sqrt(check.divide(high, high - low));
    design.values = {static_cast<double>(series), static_cast<double>(shunt)};
    // The power ratio of the minimum-loss section, exactly: (sqrt(h / l) + sqrt(h / l - 1))^2.
    const long double ratio = check.sqrt(check.divide(high, low)) + check.sqrt(check.divide(high, low) - 1);
    design.attenuationDb = static_cast<double>(check.log(ratio * ratio) * powerDbPerNeper);
    finish(design, check);
    return design;
}

NetworkDesign designSplitter(double ohms, int ways) {
    FaultCheck check;
    NetworkDesign design;
    const double arm = ohms * (ways - 1) / (ways + 1);
    design.values = {arm, arm};
    design.attenuationDb = 20 * std::log10(static_cast<double>(ways));
    finish(design, check);
    return design;
}

Network padNetwork(NetworkPadType type, double sourceOhms, double loadOhms, int ways) {
    NetworkBuilder b;
    b.network.nodes.emplace_back("0");
    const bool balanced = type == NetworkPadType::balanced || type == NetworkPadType::hPad;
    const int inP = b.node(balanced ? "input_p" : "input");
    const int inN = 0;  // the balanced pads' lower input line
    switch (type) {
    case NetworkPadType::pi: {
        const int out = b.node("output");
        b.element("R1", inP, 0, 0);
        b.element("R2", inP, out, 1);
        b.element("R3", out, 0, 2);
        b.port(inP, 0, sourceOhms);
        b.port(out, 0, loadOhms);
        break;
    }
    case NetworkPadType::tee:
    case NetworkPadType::bridgedTee: {
        const int middle = b.node("middle"), out = b.node("output");
        b.element("R1", inP, middle, 0);
        b.element("R2", middle, 0, 1);
        b.element("R3", middle, out, 2);
        if (type == NetworkPadType::bridgedTee) b.element("R4", inP, out, 3);
        b.port(inP, 0, sourceOhms);
        b.port(out, 0, loadOhms);
        break;
    }
    case NetworkPadType::balanced: {
        const int outP = b.node("output_p"), outN = b.node("output_n");
        b.element("R1", inP, inN, 0);
        b.element("R2", inP, outP, 1);
        b.element("R4", inN, outN, 1);
        b.element("R3", outP, outN, 2);
        b.port(inP, inN, sourceOhms);
        b.port(outP, outN, loadOhms);
        break;
    }
    case NetworkPadType::hPad: {
        const int midP = b.node("middle_p"), midN = b.node("middle_n");
        const int outP = b.node("output_p"), outN = b.node("output_n");
        b.element("R1", inP, midP, 0);
        b.element("R4", inN, midN, 0);
        b.element("R2", midP, midN, 1);
        b.element("R3", midP, outP, 2);
        b.element("R5", midN, outN, 2);
        b.port(inP, inN, sourceOhms);
        b.port(outP, outN, loadOhms);
        break;
    }
    case NetworkPadType::lPad: {
        const int out = b.node("output");
        b.element("R1", inP, out, 0);
        b.element("R2", sourceOhms >= loadOhms ? out : inP, 0, 1);
        b.port(inP, 0, sourceOhms);
        b.port(out, 0, loadOhms);
        break;
    }
    case NetworkPadType::splitter: {
        const int centre = b.node("centre");
        b.element("R0", inP, centre, 0);
        b.port(inP, 0, sourceOhms);
        for (int k = 0; k < ways; ++k) {
            const int out = b.node("output" + std::to_string(k + 1));
            b.element("R" + std::to_string(k + 1), centre, out, 1);
            // The arms beyond the first output act on the figures to it only through their
            // parallel sum, which is most and least with all of them at one extreme.
            if (k > 0) b.network.elements.back().toleranceGroup = 2;
            b.port(out, 0, loadOhms);
        }
        break;
    }
    }
    return b.network;
}

NetworkPadType networkPadType(PadType type) {
    switch (type) {
    case PadType::tee: return NetworkPadType::tee;
    case PadType::balanced: return NetworkPadType::balanced;
    case PadType::pi: break;
    }
    return NetworkPadType::pi;
}

}  // namespace engine
