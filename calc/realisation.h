// Building a pad from standard values: the candidates near each ideal resistor (single values,
// or two values in parallel or in series) and the joint choice of the whole set.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "calc/builtPad.h"
#include "engine/standardSeries.h"

namespace calc {

enum class Connection : uint8_t { single, parallel, series };

struct RealisedResistor {
    Connection connection = Connection::single;
    long double first = 0, second = 0;  // the series values; `second` only for two parts
    long double ohms = 0;               // the value they make
};

// The ways of making `ideal` from the series nearest to it, nearest first, at most `count`:
// single values and, with `pair`, two values in parallel or in series. `ideal` is above zero.
std::vector<RealisedResistor> realisationCandidates(engine::StandardSeries series, long double ideal, bool pair,
                                                    size_t count);

// The single series value nearest to `ideal`.
RealisedResistor nearestRealisation(engine::StandardSeries series, long double ideal);

struct Realisation {
    engine::StandardSeries series = engine::StandardSeries::e24;
    bool pair = false;
    std::array<RealisedResistor, 3> parts;  // R1 to R3; the balanced pad's R4 is made as R2 is
    engine::PadResistors resistors;         // the values the parts make
    BuiltPad built;
};

// How close a built pad comes to what was asked: the attenuation error and the worse return loss.
struct RealisationQuality {
    double attenuationErrorDb = 0;
    double worseReturnLossDb = 0;
};
RealisationQuality realisationQuality(const BuiltPad& built, double targetDb);

// The set of parts, chosen together, whose built pad comes closest to `targetDb` and to a match
// at both ends; never worse on both measures than the nearest value for each resistor.
Realisation realisePad(const engine::PadCircuit& ideal, double targetDb, engine::StandardSeries series, bool pair);

}  // namespace calc
