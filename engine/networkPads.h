// The pads built as networks: the three pads of the screens, the bridged Tee, the H-pad
// (balanced Tee), the minimum-loss L-pad and the resistive star splitter, with the synthesis of
// the types the screens do not have.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/network.h"
#include "engine/padTypes.h"

namespace engine {

enum class NetworkPadType : uint8_t { pi, tee, balanced, bridgedTee, hPad, lPad, splitter };

// The designed values of each type, in order:
//   pi, tee, balanced  R1, R2, R3 as in PadResistors (the balanced pad's R4 equals R2)
//   bridgedTee         R1 and R3 the series arms (each the impedance), R2 the shunt, R4 the bridge
//   hPad               R1 each input half (R1 and R4), R2 the shunt, R3 each output half (R3 and R5)
//   lPad               R1 the series arm on the higher-impedance side, R2 the shunt across the other
//   splitter           R0 the input arm, R1 every output arm (equal when designed; a standard
//                      value may make the input arm differ, the outputs staying alike)
struct NetworkDesign {
    std::vector<double> values;
    double attenuationDb = 0;  // input to output
    Fault fault = Fault::none;
    bool realisable = false;  // every value finite and above zero
};

// Z series arms, bridge Z (K - 1) and shunt Z / (K - 1) for a voltage ratio K.
NetworkDesign designBridgedTee(double ohms, double attenuationDb);
// The Tee of designPad with each series arm split between the two lines.
NetworkDesign designHPad(double sourceOhms, double loadOhms, double attenuationDb);
// The L section matching unequal impedances with the least loss.
NetworkDesign designLPad(double sourceOhms, double loadOhms);
// Z (N - 1) / (N + 1) in each of the N + 1 arms; the loss to each output is 20 log10 N.
NetworkDesign designSplitter(double ohms, int ways);

constexpr int fewestWays = 2, mostWays = 16;

// The network of a design. `ways` only for the splitter; its ports are the input, then outputs
// 1 to N, each facing `loadOhms`. The balanced pads take the input's lower line as reference.
Network padNetwork(NetworkPadType type, double sourceOhms, double loadOhms, int ways = fewestWays);

NetworkPadType networkPadType(PadType type);

}  // namespace engine
