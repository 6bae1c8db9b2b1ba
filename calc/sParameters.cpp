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
            const std::complex<double> v = engine::portVoltage(network, volts, to);
            s[to][from] = to == from ? v - 1.0 : v * std::sqrt(network.ports[from].ohms / network.ports[to].ohms);
        }
    }
    return s;
}

}  // namespace calc
