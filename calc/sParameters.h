// The scattering matrix of a pad at one frequency, each port referred to the resistive impedance
// it faces, from the engine's nodal analysis.
#pragma once
#include <complex>
#include <vector>

#include "engine/network.h"

namespace calc {

// s[to][from]; empty with `fault` set when the network has no solution.
using SMatrix = std::vector<std::vector<std::complex<double>>>;
SMatrix sParameters(const engine::Network& network, const std::vector<double>& values, double hertz,
                    const engine::Strays& strays, engine::Fault& fault);

}  // namespace calc
