// The input's match with a mismatched load, from the pad's S-parameters at DC.
#include "calc/loadMismatch.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "calc/sParameters.h"

namespace calc {

namespace {

using Complex = std::complex<long double>;

constexpr long double rhoFloor = 1e-18L;  // as the port figures: a perfect match keeps a finite return loss

// The input with the load reflecting exactly `gammaL`, as its impedance against the source.
PortFigures inputWithLoad(const SMatrix& s, double sourceOhms, long double gammaL, engine::FaultCheck& check) {
    const Complex s11 = s[0][0], s12 = s[0][1], s21 = s[1][0], s22 = s[1][1];
    const Complex gamma = s11 + s12 * s21 * gammaL / (1.0L - s22 * gammaL);
    // At DC every figure is real; what is left of the imaginary part is rounding.
    const long double ohms = check.divide(sourceOhms * (1 + gamma.real()), 1 - gamma.real());
    PortFigures port;
    port.impedanceOhms = static_cast<double>(check.result(ohms));
    port.match = engine::computeMatch(port.impedanceOhms, sourceOhms);
    check.note(port.match.fault);
    port.angleDeg = engine::reflectionAngle(port.impedanceOhms, sourceOhms);
    return port;
}

}  // namespace

engine::MatchFigures matchOfRho(long double rho) {
    engine::FaultCheck check;
    rho = std::max(rho, rhoFloor);
    engine::MatchFigures match;
    match.rho = static_cast<double>(rho);
    match.vswr = static_cast<double>(check.result(check.divide(1 + rho, 1 - rho)));
    if (rho >= 1) check.note(engine::Fault::overflow);
    match.returnLossDb = static_cast<double>(-20 * check.log(rho) / std::log(10.0L));
    match.fault = check.fault();
    return match;
}

double rhoOfVswr(double vswr) {
    return (vswr - 1) / (vswr + 1);
}

double rhoOfReturnLossDb(double db) {
    return std::pow(10.0, -db / 20);
}

LoadMismatch loadMismatch(const engine::Network& network, const std::vector<double>& values, double loadRho) {
    LoadMismatch result;
    engine::FaultCheck check;
    engine::Fault fault = engine::Fault::none;
    const SMatrix s = sParameters(network, values, 0, {}, fault);
    check.note(fault);
    if (s.empty()) {
        result.fault = check.fault();
        return result;
    }
    const Complex s11 = s[0][0], s12 = s[0][1], s21 = s[1][0], s22 = s[1][1];
    const long double r = loadRho, squared = r * r;
    const long double denominator = 1 - std::norm(s22) * squared;
    const Complex centre = s11 + check.divide(1, denominator) * s12 * s21 * std::conj(s22) * squared;
    const long double radius = check.divide(std::abs(s12 * s21) * r, denominator);
    const long double distance = std::abs(centre);
    result.best = matchOfRho(std::fabs(distance - radius));
    result.worst = matchOfRho(distance + radius);
    check.note(result.best.fault);
    check.note(result.worst.fault);
    const double sourceOhms = network.ports[0].ohms;
    result.open = inputWithLoad(s, sourceOhms, 1, check);
    result.shorted = inputWithLoad(s, sourceOhms, -1, check);
    result.fault = check.fault();
    return result;
}

LoadMismatchReport loadMismatchReport(const Report& report, double loadRho) {
    LoadMismatchReport result;
    result.load = matchOfRho(loadRho);
    result.designed = loadMismatch(report.network, report.values, loadRho);
    result.fault = result.designed.fault;
    if (report.realised) {
        result.built = loadMismatch(report.network, report.realised->values, loadRho);
        if (result.fault == engine::Fault::none) result.fault = result.built->fault;
    }
    return result;
}

}  // namespace calc
