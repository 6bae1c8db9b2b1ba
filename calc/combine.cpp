// The combine command over the engine's network search: each network's formula, resistance and
// error, in a text table or in the JSON tree the CSV is flattened from.
#include "calc/combine.h"

#include <cmath>
#include <cstdio>

#include "calc/calcValue.h"
#include "calc/padOutput.h"
#include "calc/reportTree.h"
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

std::vector<CombinedNetwork> combinedNetworks(const CombineRequest& request) {
    const engine::NetworkSearch search(request.values);
    std::vector<CombinedNetwork> found;
    for (int parts = request.fewestParts; parts <= request.mostParts; ++parts) {
        CombinedNetwork combined{parts, search.best(request.targetOhms, parts), "", 0};
        combined.formula = engine::networkFormula(
            combined.network, [&request](double ohms) { return seriesValueText(ohms, request.series); });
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
    for (char c : text) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return columns >= width ? text : std::string(width - columns, ' ') + text;
}

std::string formatted(const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void writeText(const CombineRequest& request, const std::vector<CombinedNetwork>& found, std::string& out) {
    out += "Target        " + preciseOhmsText(request.targetOhms) + "\n";
    out += "Values        " + std::string(engine::seriesName(request.series)) + ", " +
           shownValue(request.fromOhms, engine::unit::ohm) + " to " + shownValue(request.toOhms, engine::unit::ohm);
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

void writeCombine(const CalcRequest& request, std::string& out) {
    const std::vector<CombinedNetwork> found = combinedNetworks(request.combine);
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
}

}  // namespace calc
