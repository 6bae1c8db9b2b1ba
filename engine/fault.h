// Arithmetic faults found from the values themselves: division by zero, overflow to infinity and
// invalid operations (NaN), so that no caller depends on the host's floating-point flags.
#pragma once
#include <cstdint>

namespace engine {

enum class Fault : uint8_t { none, invalidOperation, divideByZero, overflow };

// Collects the first fault of a calculation. Each checked operation gives the value IEEE
// arithmetic gives and notes the fault that arithmetic would have flagged.
class FaultCheck {
public:
    long double divide(long double dividend, long double divisor);
    long double log(long double x);
    long double sqrt(long double x);
    long double exp(long double x);
    // A result: infinity is an overflow, NaN an invalid operation.
    long double result(long double x);

    Fault fault() const { return first; }
    bool ok() const { return first == Fault::none; }
    void note(Fault fault);

private:
    Fault first = Fault::none;
};

}  // namespace engine
