// Candidates from a stock: every single value and pair ranked as the series' nearest parts are,
// networks from the search over the stocked values, and each kept only where the stock holds it.
#include "calc/stockCandidates.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace calc {

namespace {

// As the series' values: one within this of the ideal counts as it.
constexpr long double sameValue = 1e-9L;
constexpr long double sameResistance = 1e-12L;

long double ratioDistance(long double ohms, long double ideal) {
    return ohms > ideal ? ohms / ideal : ideal / ohms;
}

// The order of parts equally near, as for a series: singles (the higher first), pairs in
// parallel by ascending first value, then pairs in series by descending first value; of one first
// value the lower second.
struct Ranked {
    std::tuple<long double, int, long double, long double> rank;
    RealisedResistor part;
    size_t first = 0, second = 0;  // the values' indexes; `second` the first's again for a single
};

bool inStockAlone(const Stock& stock, const std::vector<StockUse>& uses) {
    return std::all_of(uses.begin(), uses.end(),
                       [&stock](const StockUse& use) { return use.parts <= stock.counts[use.value]; });
}

// The singles and pairs, nearest first, those the stock cannot hold for `alike` resistors left out.
std::vector<StockCandidate> rankedParts(const Stock& stock, long double ideal, bool pairs, int alike) {
    std::vector<Ranked> ranked;
    const std::vector<double>& values = stock.values;
    for (size_t i = 0; i < values.size(); ++i)
        ranked.push_back({{ratioDistance(values[i], ideal), 0, -static_cast<long double>(values[i]), 0},
                          {Connection::single, values[i], 0, values[i], std::nullopt},
                          i,
                          i});
    if (pairs)
        for (size_t i = 0; i < values.size(); ++i)
            for (size_t j = i; j < values.size(); ++j) {
                const long double small = values[i], large = values[j];
                if (small > ideal * (1 + sameValue)) {
                    const long double ohms = small * large / (small + large);
                    ranked.push_back({{ratioDistance(ohms, ideal), 1, small, large},
                                      {Connection::parallel, small, large, ohms, std::nullopt},
                                      i,
                                      j});
                }
                if (large < ideal * (1 - sameValue)) {
                    const long double ohms = large + small;
                    ranked.push_back({{ratioDistance(ohms, ideal), 2, -large, small},
                                      {Connection::series, large, small, ohms, std::nullopt},
                                      i,
                                      j});
                }
            }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.rank < b.rank; });
    std::vector<StockCandidate> found;
    for (const Ranked& entry : ranked) {
        std::vector<StockUse> uses;
        if (entry.part.connection == Connection::single)
            uses = {{entry.first, alike}};
        else if (entry.first == entry.second)
            uses = {{entry.first, 2L * alike}};
        else
            uses = {{entry.first, alike}, {entry.second, alike}};
        if (inStockAlone(stock, uses)) found.push_back({entry.part, std::move(uses)});
    }
    return found;
}

// The first of each resistance, at most `count` of them.
std::vector<StockCandidate> distinct(const std::vector<StockCandidate>& found, std::optional<size_t> count) {
    std::vector<StockCandidate> kept;
    for (const StockCandidate& candidate : found) {
        if (count && kept.size() >= *count) break;
        const bool repeated = std::any_of(kept.begin(), kept.end(), [&](const StockCandidate& other) {
            return std::fabs(other.part.ohms / candidate.part.ohms - 1) < sameResistance;
        });
        if (!repeated) kept.push_back(candidate);
    }
    return kept;
}

// The `count` networks of `parts` parts nearest by ratio that the stock holds: the search is
// asked for more while some of those it gives are not in stock.
std::vector<StockCandidate> stockNetworks(const Stock& stock, const engine::NetworkSearch& search, long double ideal,
                                          int parts, int alike, size_t count) {
    std::vector<StockCandidate> kept;
    for (size_t asked = count;; asked *= 4) {
        kept.clear();
        const std::vector<engine::ResistorNetwork> networks =
            search.closestByRatio(static_cast<double>(ideal), parts, asked);
        for (const engine::ResistorNetwork& network : networks) {
            RealisedResistor part = realisedOf(network);
            std::vector<StockUse> uses = stockUses(stock, part, alike);
            if (inStockAlone(stock, uses)) kept.push_back({std::move(part), std::move(uses)});
            if (kept.size() == count) return kept;
        }
        if (networks.size() < asked || asked >= 4096) return kept;
    }
}

}  // namespace

std::vector<StockUse> stockUses(const Stock& stock, const RealisedResistor& part, int alike) {
    std::vector<StockUse> uses;
    for (double ohms : engine::networkValues(networkOf(part))) {
        const std::optional<size_t> value = stock.indexOf(ohms);
        if (!value) continue;
        if (!uses.empty() && uses.back().value == *value)
            uses.back().parts += alike;
        else
            uses.push_back({*value, alike});
    }
    return uses;
}

bool fitTogether(const Stock& stock, const std::vector<const std::vector<StockUse>*>& chosen) {
    std::vector<StockUse> all;
    for (const std::vector<StockUse>* uses : chosen) all.insert(all.end(), uses->begin(), uses->end());
    std::sort(all.begin(), all.end(), [](const StockUse& a, const StockUse& b) { return a.value < b.value; });
    long taken = 0;
    for (size_t k = 0; k < all.size(); ++k) {
        taken = (k > 0 && all[k - 1].value == all[k].value ? taken : 0) + all[k].parts;
        if (taken > stock.counts[all[k].value]) return false;
    }
    return true;
}

std::vector<StockCandidate> stockCandidates(const Stock& stock, const engine::NetworkSearch* search, long double ideal,
                                            int parts, int alike, std::optional<size_t> count, size_t singles) {
    if (parts < 3 || search == nullptr) return distinct(rankedParts(stock, ideal, parts >= 2, alike), count);
    std::vector<StockCandidate> found = distinct(rankedParts(stock, ideal, false, alike), singles);
    for (int size = 2; size <= parts; ++size)
        for (StockCandidate& network : stockNetworks(stock, *search, ideal, size, alike, networkCandidates))
            found.push_back(std::move(network));
    // Nearest by ratio first; of equal values the one of fewer parts, as found.
    std::stable_sort(found.begin(), found.end(), [ideal](const StockCandidate& a, const StockCandidate& b) {
        return ratioDistance(a.part.ohms, ideal) < ratioDistance(b.part.ohms, ideal);
    });
    return distinct(found, std::nullopt);
}

std::optional<std::vector<RealisedResistor>> nearestFromStock(const Stock& stock,
                                                              const std::vector<long double>& ideals,
                                                              const std::vector<int>& alike) {
    std::vector<size_t> order(ideals.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&alike](size_t a, size_t b) { return alike[a] > alike[b]; });
    std::vector<long> left = stock.counts;
    std::vector<RealisedResistor> parts(ideals.size());
    for (size_t k : order) {
        // The nearest by ratio, on an equal ratio the higher, as the nearest series value is.
        std::optional<size_t> best;
        for (size_t v = 0; v < stock.values.size(); ++v) {
            if (left[v] < alike[k]) continue;
            const long double distance = ratioDistance(stock.values[v], ideals[k]);
            if (!best || distance <= ratioDistance(stock.values[*best], ideals[k])) best = v;
        }
        if (!best) return std::nullopt;
        left[*best] -= alike[k];
        const long double ohms = stock.values[*best];
        parts[k] = {Connection::single, ohms, 0, ohms, std::nullopt};
    }
    return parts;
}

std::optional<engine::NetworkSearch> stockNetworkSearch(const Stock& stock, int mostParts) {
    if (mostParts < 3) return std::nullopt;
    return engine::NetworkSearch(stock.values);
}

}  // namespace calc
