// An arithmetic fault of a calculation ends the program with its run-time error: 207 for an
// invalid operation, 200 for a division by zero, 205 for an overflow.
#pragma once
#include "engine/fault.h"

// Returns when there is no fault; the error's address names the caller's place.
void failOnFault(engine::Fault fault);
