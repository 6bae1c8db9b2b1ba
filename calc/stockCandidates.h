// The candidates of a resistor from the parts on hand, and whether a set of them can be built
// from the stock together: no value used more often than its count, the resistors a design makes
// alike (the balanced pad's R2 and R4, a splitter's arms) each taking parts of their own.
#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "calc/realisation.h"
#include "calc/stock.h"

namespace calc {

// How many parts of one stocked value a candidate takes.
struct StockUse {
    size_t value = 0;  // an index into the stock's values
    long parts = 0;
};

struct StockCandidate {
    RealisedResistor part;
    std::vector<StockUse> uses;  // by ascending value, for every resistor made as this one
};

// The parts of each value `part` takes, `alike` times over. Values outside the stock are none of it.
std::vector<StockUse> stockUses(const Stock& stock, const RealisedResistor& part, int alike);

// Whether the parts of every candidate in `chosen` are in stock together.
bool fitTogether(const Stock& stock, const std::vector<const std::vector<StockUse>*>& chosen);

// The ways of making `ideal` from the stock, nearest by ratio first, each resistance once, each
// within the stock for `alike` resistors on its own. Up to two parts, the single values and the
// pairs as realisationCandidates orders them (a pair in parallel of two values above the ideal,
// one in series of two below it): `count` of them, or every one where `count` is none. From three
// parts, `singles` single values and the networks of two parts up to `parts` from `search`, as
// networkRealisationCandidates gives them, each within the stock.
std::vector<StockCandidate> stockCandidates(const Stock& stock, const engine::NetworkSearch* search, long double ideal,
                                            int parts, int alike, std::optional<size_t> count, size_t singles);

// How many singles and pairs (with `parts` two) the stock holds for `alike` resistors, up to two
// parts: as many as stockCandidates gives with no `count`, but for those of one resistance.
size_t stockCandidateCount(const Stock& stock, long double ideal, int parts, int alike);

// The nearest stocked single value for each ideal, given out in the order of `order` (the
// resistors made alike most often first) while the counts last: the set the choice is measured
// against. None when the stock has too few parts for the design.
std::optional<std::vector<RealisedResistor>> nearestFromStock(const Stock& stock,
                                                              const std::vector<long double>& ideals,
                                                              const std::vector<int>& alike);

// The search over the networks of the stock's values, where `mostParts` asks for three or more.
std::optional<engine::NetworkSearch> stockNetworkSearch(const Stock& stock, int mostParts);

// Sets of candidates up to this many are all weighed, each resistor's every candidate of up to two
// parts; beyond, the nearest few of each, as for a series.
constexpr double everySetLimit = 100000;

}  // namespace calc
