// The combine command over the engine's network search: each network's formula, resistance and
// error, in a text table or in the JSON tree the CSV is flattened from.
#include "calc/combine.h"

#include <cmath>
#include <cstdio>

#include "calc/calcValue.h"
#include "calc/padOutput.h"
#include "calc/reportTree.h"
#include "calc/stock.h"
#include "calc/textLines.h"
#include "engine/formatValue.h"
#include "engine/resistorNetworks.h"

namespace calc {

namespace {

struct CombinedNetwork {
    int parts = 0;
    engine::ResistorNetwork network;
    std::string formula;
    double error = 0;     // (R - target) / target
    int asCloseWith = 0;  // the fewest parts of the networks found that come as close, `parts` or fewer
};

// Errors no further apart than this are equally close, as the search weighs them.
constexpr double equallyClose = 1e-12;
bool inStock(const Stock& stock, const engine::ResistorNetwork& network) {
    const std::vector<double> values = engine::networkValues(network);
    for (size_t k = 0; k < values.size();) {
        size_t same = k;
        while (same < values.size() && values[same] == values[k]) ++same;
        const std::optional<size_t> value = stock.indexOf(values[k]);
        if (!value || static_cast<long>(same - k) > stock.counts[*value]) return false;
        k = same;
    }
    return true;
}

// The network of `parts` parts closest to `target` that the stock holds, as the search's best is
// closest: the networks nearest by ratio are looked through until none farther can come closer.
// Of one resistance the search offers one network, the one its best would prefer.
std::optional<engine::ResistorNetwork> bestInStock(const engine::NetworkSearch& search, const Stock& stock,
                                                   double target, int parts) {
    constexpr size_t mostAsked = 1 << 14;
    for (size_t asked = 16;; asked *= 4) {
        const std::vector<engine::ResistorNetwork> networks = search.closestByRatio(target, parts, asked);
        std::optional<engine::ResistorNetwork> best;
        double bestError = INFINITY;
        bool settled = false;
        for (const engine::ResistorNetwork& network : networks) {
            const double ratio = network.ohms > target ? network.ohms / target : target / network.ohms;
            // No network farther by ratio has an error below 1 - 1 / ratio.
            if (best && 1 - 1 / ratio > bestError + engine::sameError) {
                settled = true;
                break;
            }
            if (!inStock(stock, network)) continue;
            const double error = std::fabs(network.ohms - target) / target;
            if (error < bestError - engine::sameError ||
                (std::fabs(error - bestError) <= engine::sameError && best && network.ohms < best->ohms)) {
                best = network;
                bestError = error;
            }
        }
        if (settled || networks.size() < asked || asked >= mostAsked) return best;
    }
}

std::vector<CombinedNetwork> combinedNetworks(const CombineRequest& request) {
    const engine::NetworkSearch search(request.values);
    std::vector<CombinedNetwork> found;
    for (int parts = request.fewestParts; parts <= request.mostParts; ++parts) {
        CombinedNetwork combined{parts, {}, "", 0};
        if (request.stock) {
            std::optional<engine::ResistorNetwork> network =
                bestInStock(search, *request.stock, request.targetOhms, parts);
            if (!network) continue;
            combined.network = std::move(*network);
        } else {
            combined.network = search.best(request.targetOhms, parts);
        }
        combined.formula = engine::networkFormula(combined.network, [&request](double ohms) {
            return request.stock ? stockValueText(*request.stock, ohms) : seriesValueText(ohms, request.series);
        });
        combined.error = (combined.network.ohms - request.targetOhms) / request.targetOhms;
        combined.asCloseWith = parts;
        for (const CombinedNetwork& fewer : found)
            if (std::abs(fewer.error) <= std::abs(combined.error) + equallyClose) {
                combined.asCloseWith = fewer.parts;
                break;
            }
        found.push_back(std::move(combined));
    }
    return found;
}

// Text that fills `width` columns, right-aligned; Ω is one column of two bytes.
std::string rightAligned(const std::string& text, size_t width) {
    size_t columns = 0;
    // A UTF-8 continuation byte has 10 as its top bits, so the mask leaves 0x80 and it adds no
    // column.
    for (char c : text) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    // Text that is already too wide is returned whole, which shifts the rest of its row but loses
    // no digits.
    return columns >= width ? text : std::string(width - columns, ' ') + text;
}

// `format` must take exactly one double; a result longer than 47 characters would be cut.
std::string formatted(const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void writeText(const CombineRequest& request, const std::vector<CombinedNetwork>& found, std::string& out) {
    out += "Target        " + preciseOhmsText(request.targetOhms) + "\n";
    out += "Values        " +
           (request.stock ? "the stock in " + request.stock->file : std::string(engine::seriesName(request.series))) +
           ", " + shownValue(request.fromOhms, engine::unit::ohm) + " to " +
           shownValue(request.toOhms, engine::unit::ohm);
    for (size_t k = 0; k < request.excluded.size(); ++k)
        out += (k == 0 ? ", without " : ", ") + seriesValueText(request.excluded[k], request.series);
    out += "\nParts      Resistance     Error %      Error ppm  Network\n";
    for (const CombinedNetwork& combined : found) {
        out += std::to_string(combined.parts) + "     " + rightAligned(preciseOhmsText(combined.network.ohms), 15) +
               rightAligned(formatted("%+.4f", combined.error * 100), 12) +
               rightAligned(formatted("%+.2f", combined.error * 1e6), 15) + "  " + combined.formula;
        // More parts that come no closer are no gain: the fewest that do are named.
        if (combined.asCloseWith < combined.parts)
            out += "  (as close with " + std::to_string(combined.asCloseWith) + " part" +
                   (combined.asCloseWith == 1 ? ")" : "s)");
        out += '\n';
    }
}

TreeValue combineTree(const CombineRequest& request, const std::vector<CombinedNetwork>& found) {
    TreeValue tree;
    tree.add("target_ohms", request.targetOhms);
    if (request.stock)
        tree.add("stock", request.stock->file);
    else
        tree.add("series", std::string(engine::seriesName(request.series)));
    tree.add("from_ohms", request.fromOhms);
    tree.add("to_ohms", request.toOhms);
    TreeValue& excluded = tree.add("excluded_ohms", listValue());
    for (double ohms : request.excluded) excluded.items.push_back(numberValue(ohms));
    TreeValue& networks = tree.add("networks", listValue());
    for (const CombinedNetwork& combined : found) {
        TreeValue network;
        network.add("parts", combined.parts);
        network.add("network", combined.formula);
        TreeValue& values = network.add("values", listValue());
        for (double ohms : engine::networkValues(combined.network)) values.items.push_back(numberValue(ohms));
        network.add("ohms", combined.network.ohms);
        network.add("error_ppm", combined.error * 1e6);
        network.add("as_close_with_parts", combined.asCloseWith);
        networks.items.push_back(std::move(network));
    }
    return tree;
}

}  // namespace

bool writeCombine(const CalcRequest& request, std::string& out) {
    const std::vector<CombinedNetwork> found = combinedNetworks(request.combine);
    if (found.empty()) return false;
    switch (request.format) {
    case OutputFormat::json:
        writeTreeJson(combineTree(request.combine, found), out);
        out += '\n';
        break;
    case OutputFormat::csv: {
        const TreeValue tree = combineTree(request.combine, found);
        writeTreeCsvHeader(tree, out);
        writeTreeCsvRows(tree, out);
        break;
    }
    default: writeText(request.combine, found, out); break;
    }
    return true;
}

}  // namespace calc
