// A pad design from the command line: what was asked, and every figure of the design, its
// standard-value realisation and its tolerance range, from the same engine calls as the screen.
#pragma once
#include <memory>
#include <optional>

#include "calc/builtPad.h"
#include "calc/realisation.h"
#include "calc/sweep.h"
#include "calc/tolerance.h"
#include "engine/match.h"
#include "engine/padTypes.h"

namespace calc {

// The one way the attenuation is fixed.
enum class PadGoal : uint8_t { attenuation, minimumLoss, resistors, levels };

struct PadRequest {
    engine::PadType type = engine::PadType::pi;
    double sourceOhms = 50, loadOhms = 50;
    PadGoal goal = PadGoal::attenuation;
    double attenuationDb = 0;        // PadGoal::attenuation
    engine::PadResistors resistors;  // PadGoal::resistors
    double sourceWatts = 1;          // the source's available power; a level design's source level
    double loadWatts = 0;            // PadGoal::levels: the load level asked for
    std::optional<engine::StandardSeries> series;
    std::shared_ptr<const Stock> stock;  // --stock: the parts on hand, in place of a series
    bool pair = false;                   // --pair: as --parts=2
    int parts = 1;                       // --parts: the most parts of each resistor
    std::optional<double> tolerancePercent;
    std::optional<FrequencySweep> sweep;  // a pad only: its response with strays
};

struct PadReport {
    PadRequest request;
    engine::MinimumLoss minimumLoss;
    double attenuationDb = 0;  // as the screen shows it: designed, or analysed for given resistors
    engine::PadResistors resistors;
    BuiltPad design;
    double mismatchLossDb = 0;  // at the input end
    std::optional<Realisation> realised;
    std::optional<ToleranceRange> tolerance;     // of the realised pad when there is one
    std::vector<engine::NetworkResponse> sweep;  // of the realised pad when there is one
    bool stockTooSmall = false;                  // --stock has too few parts to build it
    engine::Fault fault = engine::Fault::none;
};

class CandidateCache;

// `cache` keeps what the realisation searched for, for the next design of a run (a table's rows).
PadReport calculatePad(const PadRequest& request, CandidateCache& cache);
PadReport calculatePad(const PadRequest& request);

}  // namespace calc
