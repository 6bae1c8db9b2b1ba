// The checked operations of FaultCheck.
#include "engine/fault.h"

#include <cmath>

namespace engine {

void FaultCheck::note(Fault fault) {
    if (first == Fault::none) first = fault;
}

long double FaultCheck::divide(long double dividend, long double divisor) {
    // A zero divisor is neither NaN nor infinite, so the order of the tests does not matter.
    if (std::isnan(dividend) || std::isnan(divisor) || (std::isinf(dividend) && std::isinf(divisor))) {
        note(Fault::invalidOperation);
    } else if (divisor == 0) {
        note(dividend == 0 ? Fault::invalidOperation : Fault::divideByZero);
    }
    return result(dividend / divisor);
}

long double FaultCheck::log(long double x) {
    if (x == 0) {
        note(Fault::divideByZero);
    } else if (!(x > 0)) {
        note(Fault::invalidOperation);
    }
    return result(std::log(x));
}

long double FaultCheck::sqrt(long double x) {
    if (x < 0 || std::isnan(x)) note(Fault::invalidOperation);
    return result(std::sqrt(x));
}

long double FaultCheck::exp(long double x) {
    return result(std::exp(x));
}

long double FaultCheck::result(long double x) {
    if (std::isnan(x)) {
        note(Fault::invalidOperation);
    } else if (std::isinf(x)) {
        note(Fault::overflow);
    }
    return x;
}

}  // namespace engine
