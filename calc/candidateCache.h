// The candidates the choice of standard parts weighs, kept across the designs of one run (the
// rows of a table): the network search over a series' values, whose table of every two-part
// network is built once rather than for every row, and the candidates of the latest resistors,
// which the same row asks for again where two resistors are alike (R1 and R3 of a pad between
// equal impedances, a splitter's arms).
#pragma once
#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "calc/realisation.h"
#include "calc/stockCandidates.h"

namespace calc {

class CandidateCache {
public:
    // As candidatesFor gives them, with the search over the series' values that `parts` needs.
    std::vector<RealisedResistor> candidates(engine::StandardSeries series, long double ideal, int parts,
                                             size_t singles);

    // As stockCandidates gives them, with the search over the stock's values that `parts` needs.
    // One stock a run.
    std::vector<StockCandidate> stockCandidates(const Stock& stock, long double ideal, int parts, int alike,
                                                std::optional<size_t> count, size_t singles);

private:
    struct StockEntry {
        long double ideal;
        int parts, alike;
        std::optional<size_t> count;
        size_t singles;
        std::vector<StockCandidate> found;
    };
    struct Entry {
        engine::StandardSeries series;
        long double ideal;
        int parts;
        size_t singles;
        std::vector<RealisedResistor> found;
    };
    static constexpr size_t remembered = 8;  // more than one design has resistors

    std::array<std::optional<engine::NetworkSearch>, std::size(engine::allStandardSeries)> searches;
    std::deque<Entry> recent;  // the latest first
    std::optional<engine::NetworkSearch> stockSearch;
    std::deque<StockEntry> recentFromStock;
};

}  // namespace calc
