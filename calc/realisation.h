// Building a pad from standard values: the candidates near each ideal resistor (single values,
// two values in parallel or in series, or networks of up to four parts) and the joint choice of
// the whole set.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "calc/builtPad.h"
#include "engine/resistorNetworks.h"
#include "engine/standardSeries.h"

namespace calc {

enum class Connection : uint8_t { single, parallel, series };

struct RealisedResistor {
    Connection connection = Connection::single;      // of a network: its outer joint
    long double first = 0, second = 0;               // the series values; `second` only for two parts
    long double ohms = 0;                            // the value they make
    std::optional<engine::ResistorNetwork> network;  // three or four parts (then no `first`, `second`)
};

// The ways of making `ideal` from the series nearest to it by ratio, nearest first, at most
// `count`, one of each resistance: single values and, with `pair`, two values in parallel (both
// above the ideal) or in series (both below it), as engine::nearestSeriesParts finds them.
// `ideal` is above zero.
std::vector<RealisedResistor> realisationCandidates(engine::StandardSeries series, long double ideal, bool pair,
                                                    size_t count);

// The parts a resistor may be made of: --parts, where --pair is two.
inline int partsAllowed(bool pair, int parts) {
    return pair && parts < 2 ? 2 : parts;
}

// The candidates for networks of up to `parts` parts (three or four): the single values as for
// one part, and for each number of parts from two up the `networkCandidates` networks nearest by
// ratio, from `search` (the series from 1 ohm to 10 Mohm); nearest first, one of each value, the
// fewer parts kept.
constexpr size_t networkCandidates = 4;
std::vector<RealisedResistor> networkRealisationCandidates(engine::StandardSeries series,
                                                           const engine::NetworkSearch& search, long double ideal,
                                                           int parts, size_t singles);
// The search over the values the networks of a pad's resistors are made of, where `mostParts`
// (1 to 4) asks for networks of three parts or more; none where it does not.
std::optional<engine::NetworkSearch> padNetworkSearch(engine::StandardSeries series, int mostParts);
// A resistor as the network of its parts.
engine::ResistorNetwork networkOf(const RealisedResistor& part);
// A network as a resistor: pairs in the form `realisationCandidates` gives them (the smaller value
// first in parallel, the larger first in series), larger networks as they are.
RealisedResistor realisedOf(const engine::ResistorNetwork& network);

// The single series value nearest to `ideal` by ratio.
RealisedResistor nearestRealisation(engine::StandardSeries series, long double ideal);

struct Stock;

struct Realisation {
    engine::StandardSeries series = engine::StandardSeries::e24;
    std::shared_ptr<const Stock> stock;  // the parts on hand it was built from, in place of the series
    bool pair = false;
    int mostParts = 1;                      // of any resistor, as allowed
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

// How many candidates each resistor's choice weighs: single values, or with `pair` also pairs.
// The pads of three resistors weigh four single values, which keeps a table of them fast; the
// other pad types five, as a bridged Tee's best set may lie two steps from its arms' ideals.
constexpr size_t padSingleCandidates = 4, singleCandidates = 5, pairCandidates = 6;

// The order of preference among sets of parts: of the sets whose worse reflection is no worse
// than that of the nearest values, the least attenuation error, then the better match, then
// the fewer parts. So no set among the candidates is better on both measures than the one
// chosen. `error` and `rho` may be any measures that order the sets as the attenuation error and
// the worse reflection do.
struct SetScore {
    double error = 0, rho = 0;
    int parts = 0;
};
inline bool preferred(const SetScore& a, const SetScore& b) {
    if (a.error != b.error) return a.error < b.error;
    if (a.rho != b.rho) return a.rho < b.rho;
    return a.parts < b.parts;
}
int partCount(const RealisedResistor& part);
// The candidates of a resistor for `parts` (1 to 4): up to two parts those of
// `realisationCandidates` (`pairCandidates` of them with two, `singles` with one), from three
// those of `networkRealisationCandidates`, which needs `search`.
std::vector<RealisedResistor> candidatesFor(engine::StandardSeries series, long double ideal, int parts, size_t singles,
                                            const std::optional<engine::NetworkSearch>& search);

class CandidateCache;

// The set of parts, chosen together, by the order of `preferred` among the candidates of each
// resistor and the nearest values; never worse on either measure than the nearest values.
// `mostParts` (1 to 4) as `partsAllowed` gives it; the candidates from `cache`.
Realisation realisePad(const engine::PadCircuit& ideal, double targetDb, engine::StandardSeries series, int mostParts,
                       CandidateCache& cache);
// The same choice from the parts of `stock`, within their counts: measured against the nearest
// stocked values the counts allow (nearestFromStock), and with every set of candidates weighed
// where there are few enough. None when the stock has too few parts to build the pad at all.
std::optional<Realisation> realisePadFromStock(const engine::PadCircuit& ideal, double targetDb,
                                               const std::shared_ptr<const Stock>& stock, int mostParts,
                                               CandidateCache& cache);

}  // namespace calc
