// The input of a pad facing a load that is not the impedance it was designed for: the range of
// its match over every phase of the load's reflection, and its match with the load open and
// shorted.
#pragma once
#include <optional>

#include "calc/builtPad.h"
#include "engine/fault.h"
#include "engine/match.h"

namespace calc {

struct LoadMismatch {
    // The nearest and farthest the input comes to a match as the load's reflection turns.
    engine::MatchFigures best, worst;
    PortFigures open, shorted;  // the input with the load open and with it shorted
    engine::Fault fault = engine::Fault::none;
};

struct LoadMismatchReport {
    engine::MatchFigures load;  // the load's own mismatch, against the impedance it should be
    LoadMismatch designed;
    std::optional<LoadMismatch> built;  // of the realised pad when there is one
    engine::Fault fault = engine::Fault::none;
};

}  // namespace calc
