// The candidates of a run's designs, searched for once.
#include "calc/candidateCache.h"

namespace calc {

std::vector<RealisedResistor> CandidateCache::candidates(engine::StandardSeries series, long double ideal, int parts,
                                                         size_t singles) {
    for (const Entry& entry : recent)
        if (entry.series == series && entry.ideal == ideal && entry.parts == parts && entry.singles == singles)
            return entry.found;
    std::optional<engine::NetworkSearch>& search = searches[static_cast<size_t>(series)];
    if (!search && parts >= 3) search = padNetworkSearch(series, parts);
    recent.push_front({series, ideal, parts, singles, candidatesFor(series, ideal, parts, singles, search)});
    if (recent.size() > remembered) recent.pop_back();
    return recent.front().found;
}

std::vector<StockCandidate> CandidateCache::stockCandidates(const Stock& stock, long double ideal, int parts, int alike,
                                                            std::optional<size_t> count, size_t singles) {
    for (const StockEntry& entry : recentFromStock)
        if (entry.ideal == ideal && entry.parts == parts && entry.alike == alike && entry.count == count &&
            entry.singles == singles)
            return entry.found;
    if (!stockSearch && parts >= 3) stockSearch = stockNetworkSearch(stock, parts);
    const engine::NetworkSearch* search = stockSearch ? &*stockSearch : nullptr;
    recentFromStock.push_front({ideal, parts, alike, count, singles,
                                calc::stockCandidates(stock, search, ideal, parts, alike, count, singles)});
    if (recentFromStock.size() > remembered) recentFromStock.pop_back();
    return recentFromStock.front().found;
}

}  // namespace calc
