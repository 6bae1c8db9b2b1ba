// The scattering matrix from node voltages: a port driven by an EMF of 2 V behind its impedance Zj
// receives the incident wave 1 / sqrt(Zj), and with the other ports terminated (no wave incident
// there) the wave leaving port k is Vk / sqrt(Zk), so that Skj = Vk sqrt(Zj / Zk) and Sjj = Vj - 1.
#include "calc/sParameters.h"

#include <cmath>

namespace calc {

SMatrix sParameters(const engine::Network& network, const std::vector<double>& values, double hertz,
                    const engine::Strays& strays, engine::Fault& fault) {
    const size_t ports = network.ports.size();
    SMatrix s(ports, std::vector<std::complex<double>>(ports));
    for (size_t from = 0; from < ports; ++from) {
        const auto volts = engine::nodeVoltages(network, values, from, 2, hertz, strays, fault);
        if (volts.empty()) return {};
        for (size_t to = 0; to < ports; ++to) {
            // Taken in extended precision: S11 of a well matched port is a small difference.
            const std::complex<long double> v = engine::portVoltage(network, volts, to);
            const long double ratio = static_cast<long double>(network.ports[from].ohms) / network.ports[to].ohms;
            s[to][from] = static_cast<std::complex<double>>(to == from ? v - 1.0L : v * std::sqrt(ratio));
        }
    }
    return s;
}

}  // namespace calc
