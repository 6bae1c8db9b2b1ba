// Run-time errors from the faults the engine finds in its values.
#include "screen/runErrors.h"

#include "platform/runtime.h"

namespace {

uint16_t runErrorOf(engine::Fault fault) {
    switch (fault) {
    case engine::Fault::invalidOperation: return platform::runError::invalidFloatingOperation;
    case engine::Fault::divideByZero: return platform::runError::divideByZero;
    case engine::Fault::overflow: return platform::runError::floatingOverflow;
    case engine::Fault::none: break;
    }
    return 0;
}

}  // namespace

void failOnFault(engine::Fault fault) {
    if (fault == engine::Fault::none) return;
    // Level 0 is the return address of failOnFault itself, so the error names the place that
    // checked the fault; taken inside a helper, it could name this function instead.
    platform::raiseRunError(runErrorOf(fault), __builtin_return_address(0));
}
