// Parallel resistance in extended precision.
#include "engine/parallel.h"

#include <cmath>

namespace engine {

ResistanceResult parallelResistance(std::span<const double> resistors) {
    FaultCheck check;
    long double conductance = 0;
    // An empty span leaves the conductance at zero, so the closing division is by zero; it goes
    // through `check` as these do.
    for (double r : resistors) conductance += check.divide(1.0L, r);
    return {static_cast<double>(check.divide(1.0L, conductance)), check.fault()};
}

ResistanceResult secondResistor(double target, double ra) {
    FaultCheck check;
    long double rx = target, a = ra;
    // From RX = RA x RB / (RA + RB): a target of 60 with RA 100 gives 6000 / 40 = 150. RA equal to
    // RX makes the divisor zero.
    double rb = static_cast<double>(check.divide(rx * a, std::fabs(a - rx)));
    return {rb, check.fault()};
}

ResistanceResult pairResistance(double ra, double rb) {
    FaultCheck check;
    long double a = ra, b = rb;
    return {static_cast<double>(check.divide(b * a, b + a)), check.fault()};
}

}  // namespace engine
