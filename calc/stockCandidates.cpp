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
    Connection connection = Connection::single;
    size_t first = 0, second = 0;  // the values' indexes: the smaller first in parallel, the larger in series
};

bool inStockAlone(const Stock& stock, const std::vector<StockUse>& uses) {
    return std::all_of(uses.begin(), uses.end(),
                       [&stock](const StockUse& use) { return use.parts <= stock.counts[use.value]; });
}

std::vector<StockUse> usesOf(const Ranked& entry, int alike) {
    if (entry.connection == Connection::single) return {{entry.first, alike}};
    if (entry.first == entry.second) return {{entry.first, 2L * alike}};
    const size_t low = std::min(entry.first, entry.second), high = std::max(entry.first, entry.second);
    return {{low, alike}, {high, alike}};
}

// Every single and pair the stock holds for `alike` resistors, by a call of `offer` for each;
// pairs only where `pairs` asks and no farther by ratio than `farthest`.
template <typename Offer>
void eachPart(const Stock& stock, long double ideal, bool pairs, int alike, long double farthest, Offer offer) {
    const std::vector<long double>& values = stock.exact;
    const std::vector<long>& counts = stock.counts;
    for (size_t i = 0; i < values.size(); ++i)
        if (counts[i] >= alike)
            offer(Ranked{{ratioDistance(values[i], ideal), 0, -values[i], 0}, Connection::single, i, i});
    if (!pairs) return;
    for (size_t i = 0; i < values.size(); ++i) {
        if (counts[i] < alike) continue;
        for (size_t j = i; j < values.size(); ++j) {
            if (counts[j] < (i == j ? 2L : 1L) * alike) continue;
            const long double small = values[i], large = values[j];
            if (small > ideal * (1 + sameValue)) {
                const long double distance = ratioDistance(small * large / (small + large), ideal);
                if (distance <= farthest) offer(Ranked{{distance, 1, small, large}, Connection::parallel, i, j});
            }
            if (large < ideal * (1 - sameValue)) {
                const long double distance = ratioDistance(large + small, ideal);
                if (distance <= farthest) offer(Ranked{{distance, 2, -large, small}, Connection::series, j, i});
            }
        }
    }
}

// The singles and pairs, nearest first, those the stock cannot hold for `alike` resistors left
// out; with `count`, only those that may be among the first `count` resistances.
std::vector<StockCandidate> rankedParts(const Stock& stock, long double ideal, bool pairs, int alike,
                                        std::optional<size_t> count) {
    long double farthest = INFINITY;
    if (count && pairs) {
        // No more than `count` parts can come before the `count`-th single value: a pair farther
        // than it is none of the first.
        std::vector<long double> singles;
        eachPart(stock, ideal, false, alike, INFINITY,
                 [&singles](const Ranked& entry) { singles.push_back(std::get<0>(entry.rank)); });
        if (singles.size() >= *count && *count > 0) {
            std::nth_element(singles.begin(), singles.begin() + static_cast<long>(*count - 1), singles.end());
            farthest = singles[*count - 1] * (1 + sameValue);
        }
    }
    std::vector<Ranked> ranked;
    eachPart(stock, ideal, pairs, alike, farthest, [&ranked](const Ranked& entry) { ranked.push_back(entry); });
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.rank < b.rank; });
    std::vector<StockCandidate> found;
    for (const Ranked& entry : ranked) {
        const long double first = stock.exact[entry.first], second = stock.exact[entry.second];
        RealisedResistor part{entry.connection, first, 0, first, std::nullopt};
        if (entry.connection != Connection::single) {
            part.second = second;
            part.ohms = entry.connection == Connection::parallel ? first * second / (first + second) : first + second;
        }
        found.push_back({part, usesOf(entry, alike)});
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

size_t stockCandidateCount(const Stock& stock, long double ideal, int parts, int alike) {
    size_t count = 0;
    eachPart(stock, ideal, parts >= 2, alike, INFINITY, [&count](const Ranked&) { ++count; });
    return count;
}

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
    if (parts < 3 || search == nullptr) return distinct(rankedParts(stock, ideal, parts >= 2, alike, count), count);
    std::vector<StockCandidate> found = distinct(rankedParts(stock, ideal, false, alike, singles), singles);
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
            const long double distance = ratioDistance(stock.exact[v], ideals[k]);
            if (!best || distance <= ratioDistance(stock.exact[*best], ideals[k])) best = v;
        }
        if (!best) return std::nullopt;
        left[*best] -= alike[k];
        const long double ohms = stock.exact[*best];
        parts[k] = {Connection::single, ohms, 0, ohms, std::nullopt};
    }
    return parts;
}

std::optional<engine::NetworkSearch> stockNetworkSearch(const Stock& stock, int mostParts) {
    if (mostParts < 3) return std::nullopt;
    return engine::NetworkSearch(stock.values);
}

}  // namespace calc
