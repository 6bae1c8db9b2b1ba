// Parallel resistance of up to eight resistors.
#pragma once
#include <cstdint>

#include "parallel/parallelContext.h"

// Whether a typed entry of the selected row is taken before the value is recomputed.
enum class PendingEntry : uint8_t { take, ignore };

void parallelCalculator(ParallelContext& ctx);
void recomputeParallel(ParallelContext& ctx, PendingEntry pending);
