// Nodal analysis of a resistor network with strays: the admittance matrix factorised by Gaussian
// elimination with partial pivoting in extended precision, and the solution refined against the
// currents of the branches themselves, the refinement kept apart from the solution.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/network.h"

namespace engine {

namespace {

using Complex = std::complex<long double>;

// Each refinement gains the digits the factors hold; a few reach the rounding of the residual.
constexpr int mostRefinements = 6;

Complex elementAdmittance(long double ohms, long double hertz, const Strays& strays) {
    const long double omega = 2 * std::numbers::pi_v<long double> * hertz;
    return 1.0L / Complex(ohms, omega * strays.leadHenries) + Complex(0, omega * strays.shuntFarads);
}

// An admittance between two nodes (either may be the reference, 0).
struct Branch {
    int a = 0, b = 0;
    Complex y;
};

long double largest(const std::vector<Complex>& volts) {
    long double most = 0;
    for (const Complex& v : volts) most = std::max(most, std::abs(v));
    return most;
}

// The nodal equations of a set of branches and driven currents.
//
// A pad of high attenuation between very unequal impedances makes these equations badly
// conditioned: a node joined to its neighbours by a milliohm and to the rest by kilohms carries
// the kilohms' conductance only in the last digits of its diagonal. Elimination alone then loses
// the small differences across the arms that the port impedances and the dissipations depend on.
// Each refinement takes the residual current at every node from each branch's own current,
// y (Va - Vb), where no such sum is formed, and solves for the correction with the same factors.
class NodalSystem {
public:
    explicit NodalSystem(int nodes) : size(static_cast<size_t>(nodes)), currents(size) {}

    void connect(int a, int b, Complex y) { branches.push_back({a, b, y}); }
    // A current driven into `a` and out of `b`.
    void drive(int a, int b, Complex amps) {
        if (a > 0) currents[static_cast<size_t>(a - 1)] += amps;
        if (b > 0) currents[static_cast<size_t>(b - 1)] -= amps;
    }

    NodeVolts solve(Fault& fault) {
        if (!factorise()) {
            fault = Fault::divideByZero;
            return {};
        }
        NodeVolts volts{substitute(currents), {}};
        volts.fine.assign(volts.coarse.size(), Complex(0));
        long double lastStep = HUGE_VALL;
        for (int pass = 0; pass < mostRefinements; ++pass) {
            const std::vector<Complex> correction = substitute(residual(volts));
            const long double step = largest(correction);
            if (!(step < lastStep)) break;  // at the rounding of the residual, or not converging
            for (size_t k = 1; k < correction.size(); ++k) volts.fine[k] += correction[k];
            if (step * 2 > lastStep || step == 0) break;
            lastStep = step;
        }
        for (size_t k = 0; k < volts.coarse.size(); ++k) {
            const Complex v = volts.at(static_cast<int>(k));
            if (!std::isfinite(v.real()) || !std::isfinite(v.imag())) fault = Fault::overflow;
        }
        return volts;
    }

private:
    Complex& cell(size_t row, size_t col) { return cells[row * size + col]; }

    bool factorise() {
        cells.assign(size * size, Complex(0));
        auto at = [this](int a, int b) -> Complex& {
            return cell(static_cast<size_t>(a - 1), static_cast<size_t>(b - 1));
        };
        for (const Branch& branch : branches) {
            if (branch.a > 0) at(branch.a, branch.a) += branch.y;
            if (branch.b > 0) at(branch.b, branch.b) += branch.y;
            if (branch.a > 0 && branch.b > 0) {
                at(branch.a, branch.b) -= branch.y;
                at(branch.b, branch.a) -= branch.y;
            }
        }
        order.resize(size);
        for (size_t row = 0; row < size; ++row) order[row] = row;
        for (size_t col = 0; col < size; ++col) {
            size_t pivot = col;
            for (size_t row = col + 1; row < size; ++row)
                if (std::abs(cell(row, col)) > std::abs(cell(pivot, col))) pivot = row;
            const long double magnitude = std::abs(cell(pivot, col));
            if (!(magnitude > 0) || !std::isfinite(magnitude)) return false;
            if (pivot != col) {
                for (size_t k = 0; k < size; ++k) std::swap(cell(col, k), cell(pivot, k));
                std::swap(order[col], order[pivot]);
            }
            for (size_t row = col + 1; row < size; ++row) {
                const Complex factor = cell(row, col) / cell(col, col);
                cell(row, col) = factor;  // kept for the substitutions
                if (factor == Complex(0)) continue;
                for (size_t k = col + 1; k < size; ++k) cell(row, k) -= factor * cell(col, k);
            }
        }
        return true;
    }

    // The node voltages (index 0 the reference) for the currents into nodes 1 to size.
    std::vector<Complex> substitute(const std::vector<Complex>& into) {
        std::vector<Complex> y(size);
        for (size_t row = 0; row < size; ++row) {
            Complex sum = into[order[row]];
            for (size_t k = 0; k < row; ++k) sum -= cell(row, k) * y[k];
            y[row] = sum;
        }
        std::vector<Complex> volts(size + 1);
        for (size_t row = size; row-- > 0;) {
            Complex sum = y[row];
            for (size_t k = row + 1; k < size; ++k) sum -= cell(row, k) * volts[k + 1];
            volts[row + 1] = sum / cell(row, row);
        }
        return volts;
    }

    // The current driven into each node that the branches do not carry away at these voltages.
    std::vector<Complex> residual(const NodeVolts& volts) const {
        std::vector<Complex> left = currents;
        for (const Branch& branch : branches) {
            const Complex amps = branch.y * volts.across(branch.a, branch.b);
            if (branch.a > 0) left[static_cast<size_t>(branch.a - 1)] -= amps;
            if (branch.b > 0) left[static_cast<size_t>(branch.b - 1)] += amps;
        }
        return left;
    }

    size_t size;
    std::vector<Branch> branches;
    std::vector<Complex> currents;
    std::vector<Complex> cells;  // the factors: L below the diagonal, U on and above it
    std::vector<size_t> order;   // the row of the currents each factor row was eliminated from
};

// The network with its elements and every port but `open` terminated.
NodalSystem nodalSystem(const Network& network, const std::vector<double>& values, size_t open, double hertz,
                        const Strays& strays) {
    NodalSystem system(network.nodeCount);
    for (size_t k = 0; k < network.elements.size(); ++k) {
        const NetworkElement& element = network.elements[k];
        const Strays& own = network.elementStrays.empty() ? strays : network.elementStrays[k];
        system.connect(element.from, element.to, elementAdmittance(values[element.value], hertz, own));
    }
    const long double omega = 2 * std::numbers::pi_v<long double> * hertz;
    for (size_t node = 0; node < network.groundFarads.size(); ++node)
        if (network.groundFarads[node] > 0 && static_cast<int>(node) != network.groundNode)
            system.connect(static_cast<int>(node), network.groundNode, Complex(0, omega * network.groundFarads[node]));
    for (size_t k = 0; k < network.ports.size(); ++k) {
        if (k == open) continue;
        const NetworkPort& port = network.ports[k];
        if (k == 0 && network.inputSplit) {
            // Each half of the source's impedance from a line to ground.
            system.connect(port.positive, network.groundNode, 2.0L / static_cast<long double>(port.ohms));
            system.connect(port.negative, network.groundNode, 2.0L / static_cast<long double>(port.ohms));
        } else {
            system.connect(port.positive, port.negative, 1.0L / static_cast<long double>(port.ohms));
        }
    }
    return system;
}

double rhoOf(std::complex<double> z, double facing) {
    return std::abs((z - facing) / (z + facing));
}

double returnLossOf(double rho) {
    return -20 * std::log10(std::max(rho, 1e-18));
}

double vswrOf(double rho) {
    return rho < 1 ? (1 + rho) / (1 - rho) : HUGE_VAL;
}

}  // namespace

NodeVolts nodeVoltages(const Network& network, const std::vector<double>& values, size_t driven, double emfVolts,
                       double hertz, const Strays& strays, Fault& fault) {
    NodalSystem system = nodalSystem(network, values, network.ports.size(), hertz, strays);
    const NetworkPort& port = network.ports[driven];
    // The EMF as its Norton current; split, each half of it behind half of the impedance, the
    // same current from ground into the upper line and from the lower line back to ground.
    const long double amps = static_cast<long double>(emfVolts) / port.ohms;
    if (driven == 0 && network.inputSplit) {
        system.drive(port.positive, network.groundNode, amps);
        system.drive(network.groundNode, port.negative, amps);
    } else {
        system.drive(port.positive, port.negative, amps);
    }
    return system.solve(fault);
}

std::complex<double> portImpedance(const Network& network, const std::vector<double>& values, size_t port, double hertz,
                                   const Strays& strays, Fault& fault) {
    NodalSystem system = nodalSystem(network, values, port, hertz, strays);
    system.drive(network.ports[port].positive, network.ports[port].negative, 1.0L);
    const NodeVolts volts = system.solve(fault);
    if (volts.empty()) return 0;
    const Complex z = portVoltage(network, volts, port);
    return {static_cast<double>(z.real()), static_cast<double>(z.imag())};
}

std::vector<double> elementWatts(const Network& network, const std::vector<double>& values, const NodeVolts& volts) {
    std::vector<double> watts;
    watts.reserve(network.elements.size());
    for (const NetworkElement& element : network.elements)
        watts.push_back(static_cast<double>(std::norm(volts.across(element.from, element.to)) / values[element.value]));
    return watts;
}

std::complex<long double> portVoltage(const Network& network, const NodeVolts& volts, size_t port) {
    return volts.across(network.ports[port].positive, network.ports[port].negative);
}

double networkLossDb(const Network& network, const std::vector<double>& values, size_t from, size_t to, double hertz,
                     const Strays& strays, Fault& fault) {
    const NodeVolts volts = nodeVoltages(network, values, from, 1.0, hertz, strays, fault);
    if (volts.empty()) return 0;
    // Available power 1 / (4 Zs) over |V|^2 / Zl.
    const long double ratio =
        network.ports[to].ohms / (4.0L * network.ports[from].ohms * std::norm(portVoltage(network, volts, to)));
    if (!std::isfinite(ratio) && fault == Fault::none) fault = Fault::divideByZero;
    return static_cast<double>(10 * std::log10(ratio));
}

NetworkResponse networkResponse(const Network& network, const std::vector<double>& values, double hertz,
                                const Strays& strays, size_t to) {
    NetworkResponse response;
    response.hertz = hertz;
    response.attenuationDb = networkLossDb(network, values, 0, to, hertz, strays, response.fault);
    const NodeVolts volts = nodeVoltages(network, values, 0, 1.0, hertz, strays, response.fault);
    if (!volts.empty())
        response.phaseDeg =
            static_cast<double>(std::arg(portVoltage(network, volts, to)) * 180 / std::numbers::pi_v<long double>);
    response.inputOhms = portImpedance(network, values, 0, hertz, strays, response.fault);
    if (network.inputSplit && !volts.empty()) {
        // A source split about ground terminates what reaches ground from both lines as well:
        // the impedance it sees is that of its own reflection, from the voltage across the lines
        // with it in place, where the source taken away would leave that path open.
        const Complex reflection = 2.0L * portVoltage(network, volts, 0) - 1.0L;
        const Complex ohms =
            static_cast<long double>(network.ports[0].ohms) * (1.0L + reflection) / (1.0L - reflection);
        response.inputOhms = {static_cast<double>(ohms.real()), static_cast<double>(ohms.imag())};
    }
    response.outputOhms = portImpedance(network, values, to, hertz, strays, response.fault);
    response.inputRho = rhoOf(response.inputOhms, network.ports[0].ohms);
    response.outputRho = rhoOf(response.outputOhms, network.ports[to].ohms);
    response.inputReturnLossDb = returnLossOf(response.inputRho);
    response.outputReturnLossDb = returnLossOf(response.outputRho);
    response.inputVswr = vswrOf(response.inputRho);
    response.outputVswr = vswrOf(response.outputRho);
    return response;
}

}  // namespace engine
