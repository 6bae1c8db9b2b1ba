// The DC node voltages of a pad driven from one port, in real arithmetic: for the stress on
// every part and the pad with its parts hot, which a table asks for on every row.
#pragma once
#include <vector>

#include "engine/fault.h"
#include "engine/network.h"

namespace calc {

// Node voltages, index 0 the reference, each the sum of a solution and its refinement.
struct DcVolts {
    std::vector<long double> coarse, fine;

    bool empty() const { return coarse.empty(); }
    long double across(int a, int b) const {
        const auto i = static_cast<size_t>(a), j = static_cast<size_t>(b);
        return (coarse[i] - coarse[j]) + (fine[i] - fine[j]);
    }
};

// The network with an EMF of `emfVolts` behind the impedance of port `driven` (the input unless
// told) and every other port terminated. The same elimination with partial pivoting, and the same
// refinement against each branch's own current, as the engine's complex analysis, without its
// complex arithmetic. Empty with `fault` set when the equations have no solution.
DcVolts dcVoltages(const engine::Network& network, const std::vector<double>& values, double emfVolts,
                   engine::Fault& fault, size_t driven = 0);

}  // namespace calc
