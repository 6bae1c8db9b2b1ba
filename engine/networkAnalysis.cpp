// Nodal analysis of a resistor network with strays: the admittance matrix solved by Gaussian
// elimination with partial pivoting.
#include <cmath>
#include <numbers>

#include "engine/network.h"

namespace engine {

namespace {

using Complex = std::complex<double>;

Complex elementAdmittance(double ohms, double hertz, const Strays& strays) {
    const double omega = 2 * std::numbers::pi * hertz;
    return 1.0 / Complex(ohms, omega * strays.leadHenries) + Complex(0, omega * strays.shuntFarads);
}

class Matrix {
public:
    explicit Matrix(int nodes) : size(static_cast<size_t>(nodes)), cells(size * size), currents(size) {}

    // An admittance between two nodes (either may be the reference).
    void connect(int a, int b, Complex y) {
        if (a > 0) at(a, a) += y;
        if (b > 0) at(b, b) += y;
        if (a > 0 && b > 0) {
            at(a, b) -= y;
            at(b, a) -= y;
        }
    }
    // A current driven into `a` and out of `b`.
    void drive(int a, int b, Complex amps) {
        if (a > 0) currents[static_cast<size_t>(a - 1)] += amps;
        if (b > 0) currents[static_cast<size_t>(b - 1)] -= amps;
    }

    std::vector<Complex> solve(Fault& fault) {
        for (size_t col = 0; col < size; ++col) {
            size_t pivot = col;
            for (size_t row = col + 1; row < size; ++row)
                if (std::abs(cell(row, col)) > std::abs(cell(pivot, col))) pivot = row;
            if (!(std::abs(cell(pivot, col)) > 0) || !std::isfinite(std::abs(cell(pivot, col)))) {
                fault = Fault::divideByZero;
                return {};
            }
            if (pivot != col) {
                for (size_t k = 0; k < size; ++k) std::swap(cell(col, k), cell(pivot, k));
                std::swap(currents[col], currents[pivot]);
            }
            for (size_t row = col + 1; row < size; ++row) {
                const Complex factor = cell(row, col) / cell(col, col);
                if (factor == Complex(0)) continue;
                for (size_t k = col; k < size; ++k) cell(row, k) -= factor * cell(col, k);
                currents[row] -= factor * currents[col];
            }
        }
        std::vector<Complex> volts(size + 1);
        for (size_t row = size; row-- > 0;) {
            Complex sum = currents[row];
            for (size_t k = row + 1; k < size; ++k) sum -= cell(row, k) * volts[k + 1];
            volts[row + 1] = sum / cell(row, row);
        }
        for (const Complex& v : volts)
            if (!std::isfinite(v.real()) || !std::isfinite(v.imag())) fault = Fault::overflow;
        return volts;
    }

private:
    Complex& at(int a, int b) { return cell(static_cast<size_t>(a - 1), static_cast<size_t>(b - 1)); }
    Complex& cell(size_t row, size_t col) { return cells[row * size + col]; }

    size_t size;
    std::vector<Complex> cells, currents;
};

// The network with its elements and every port but `open` terminated.
Matrix networkMatrix(const Network& network, const std::vector<double>& values, size_t open, double hertz,
                     const Strays& strays) {
    Matrix matrix(network.nodeCount);
    for (const NetworkElement& element : network.elements)
        matrix.connect(element.from, element.to, elementAdmittance(values[element.value], hertz, strays));
    for (size_t k = 0; k < network.ports.size(); ++k)
        if (k != open)
            matrix.connect(network.ports[k].positive, network.ports[k].negative, 1.0 / network.ports[k].ohms);
    return matrix;
}

double rhoOf(Complex z, double facing) {
    return std::abs((z - facing) / (z + facing));
}

double returnLossOf(double rho) {
    return -20 * std::log10(std::max(rho, 1e-18));
}

double vswrOf(double rho) {
    return rho < 1 ? (1 + rho) / (1 - rho) : HUGE_VAL;
}

}  // namespace

std::vector<Complex> nodeVoltages(const Network& network, const std::vector<double>& values, size_t driven,
                                  double emfVolts, double hertz, const Strays& strays, Fault& fault) {
    Matrix matrix = networkMatrix(network, values, network.ports.size(), hertz, strays);
    const NetworkPort& port = network.ports[driven];
    matrix.drive(port.positive, port.negative, emfVolts / port.ohms);  // the EMF as its Norton current
    return matrix.solve(fault);
}

Complex portImpedance(const Network& network, const std::vector<double>& values, size_t port, double hertz,
                      const Strays& strays, Fault& fault) {
    Matrix matrix = networkMatrix(network, values, port, hertz, strays);
    matrix.drive(network.ports[port].positive, network.ports[port].negative, 1.0);
    const std::vector<Complex> volts = matrix.solve(fault);
    return volts.empty() ? Complex(0) : portVoltage(network, volts, port);
}

std::vector<double> elementWatts(const Network& network, const std::vector<double>& values,
                                 const std::vector<Complex>& volts) {
    std::vector<double> watts;
    for (const NetworkElement& element : network.elements)
        watts.push_back(std::norm(volts[static_cast<size_t>(element.from)] - volts[static_cast<size_t>(element.to)]) /
                        values[element.value]);
    return watts;
}

Complex portVoltage(const Network& network, const std::vector<Complex>& volts, size_t port) {
    return volts[static_cast<size_t>(network.ports[port].positive)] -
           volts[static_cast<size_t>(network.ports[port].negative)];
}

double networkLossDb(const Network& network, const std::vector<double>& values, size_t from, size_t to, double hertz,
                     const Strays& strays, Fault& fault) {
    const std::vector<Complex> volts = nodeVoltages(network, values, from, 1.0, hertz, strays, fault);
    if (volts.empty()) return 0;
    // Available power 1 / (4 Zs) over |V|^2 / Zl.
    const double ratio =
        network.ports[to].ohms / (4 * network.ports[from].ohms * std::norm(portVoltage(network, volts, to)));
    if (!std::isfinite(ratio) && fault == Fault::none) fault = Fault::divideByZero;
    return 10 * std::log10(ratio);
}

NetworkResponse networkResponse(const Network& network, const std::vector<double>& values, double hertz,
                                const Strays& strays, size_t to) {
    NetworkResponse response;
    response.hertz = hertz;
    response.attenuationDb = networkLossDb(network, values, 0, to, hertz, strays, response.fault);
    const std::vector<Complex> volts = nodeVoltages(network, values, 0, 1.0, hertz, strays, response.fault);
    if (!volts.empty()) response.phaseDeg = std::arg(portVoltage(network, volts, to)) * 180 / std::numbers::pi;
    response.inputOhms = portImpedance(network, values, 0, hertz, strays, response.fault);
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
