// A table's text cells of the parts, taken straight from the report of a pad of single parts, are
// those the report of the parts gives, cell for cell and to the byte: on many random designs of
// every type, ideal, built from standard values and from a stock whose rows name packages, with
// the stress alone, a named package and auto, at various ambients and margins; and a pad with a
// tolerance or a resistor of several parts is left to the report of the parts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "calc/networkReport.h"
#include "calc/packageTable.h"
#include "calc/padReport.h"
#include "calc/partOutput.h"
#include "calc/partStress.h"
#include "calc/partTableCells.h"
#include "calc/report.h"
#include "calc/stock.h"
#include "engine/standardSeries.h"
#include "tests/designSampler.h"

namespace {

using engine::NetworkPadType;

using Sampler = DesignSampler;

// The packages of the stock's rows, "" where a row names none; one spelt in other letters.
const char* const stockPackages[] = {"", "0402", "1206", "2512", "AXIAL-0207", "0805"};

// E6 values from 1 Ω to 1 MΩ, each in one or two rows of a few parts, the rows naming a package or
// not; a value in two rows is then stocked in two packages.
std::shared_ptr<const calc::Stock> randomStock(Sampler& sample) {
    std::string text = "# value, count, package\n";
    for (const double ohms : engine::seriesValuesBetween(engine::StandardSeries::e6, 1, 1e6))
        for (int row = sample.upTo(2); row < 2; ++row) {
            const std::string package = stockPackages[sample.upTo(6)];
            text += std::to_string(ohms) + "," + std::to_string(1 + sample.upTo(4)) +
                    (package.empty() ? "" : "," + package) + "\n";
        }
    const calc::StockFile file = calc::parseStock(text, "drawer.csv");
    EXPECT_EQ(file.fault, calc::TableFault::none) << file.error;
    return file.stock;
}

// How a random design is built: ideal, from E24 or E96, or from a stock; of one part a resistor,
// or now and then of up to two, or with a tolerance.
struct Building {
    std::optional<engine::StandardSeries> series;
    std::shared_ptr<const calc::Stock> stock;
    int parts = 1;
    std::optional<double> tolerancePercent;
};

Building randomBuilding(Sampler& sample, const std::shared_ptr<const calc::Stock>& stock) {
    Building building;
    switch (sample.upTo(4)) {
    case 0: building.series = engine::StandardSeries::e24; break;
    case 1: building.series = engine::StandardSeries::e96; break;
    case 2: building.stock = stock; break;
    default: break;
    }
    if ((building.series || building.stock) && sample.upTo(8) == 0) building.parts = 2;
    if (sample.upTo(10) == 0) building.tolerancePercent = 5;
    return building;
}

std::optional<calc::Report> randomReport(NetworkPadType type, const Building& building, Sampler& sample) {
    const double source = sample.decades(5, 5000);
    const double load = sample.upTo(2) == 0 ? source : sample.decades(5, 5000);
    const double watts = sample.decades(0.001, 100);
    const double db = sample.decades(0.01, 80);
    if (type == NetworkPadType::pi || type == NetworkPadType::tee || type == NetworkPadType::balanced) {
        calc::PadRequest request;
        request.type = type == NetworkPadType::pi    ? engine::PadType::pi
                       : type == NetworkPadType::tee ? engine::PadType::tee
                                                     : engine::PadType::balanced;
        request.sourceOhms = source;
        request.loadOhms = load;
        request.sourceWatts = watts;
        request.attenuationDb = calc::calculatePad(request).minimumLoss.attenuationDb + db;
        request.series = building.series;
        request.stock = building.stock;
        request.parts = building.parts;
        request.tolerancePercent = building.tolerancePercent;
        const calc::PadReport pad = calc::calculatePad(request);
        if (pad.fault != engine::Fault::none || pad.stockTooSmall) return std::nullopt;
        return calc::reportOf(pad);
    }
    calc::NetworkRequest request;
    request.type = type;
    request.sourceOhms = source;
    request.loadOhms = type == NetworkPadType::hPad || type == NetworkPadType::lPad ? load : source;
    request.sourceWatts = watts;
    request.ways = engine::fewestWays + sample.upTo(3);  // a tolerance's corners grow with the ways
    request.attenuationDb = type == NetworkPadType::hPad ? calc::calculateNetwork(request).minimumLossDb + db : db;
    // The search of a stock for these types' networks is slow, and a table is of pads alone.
    request.series = building.stock ? engine::StandardSeries::e24 : building.series;
    request.parts = building.parts;
    request.tolerancePercent = building.tolerancePercent;
    const calc::NetworkReport network = calc::calculateNetwork(request);
    if (network.fault != engine::Fault::none || network.stockTooSmall) return std::nullopt;
    return calc::reportOf(network);
}

// The stress alone, a package of the table by name (now and then in other letters), or auto, at
// an ambient from freezing to beyond most ratings and a margin from 1 to 4; as a table's text
// rows ask, without the parts hot.
calc::PartRequest randomParts(Sampler& sample, const std::vector<engine::ResistorPackage>& packages) {
    calc::PartRequest request;
    request.stress = true;
    request.hot = false;
    request.ambientC = sample.upTo(3) == 0 ? 25 : sample.between(-20, 160);
    request.margin = sample.upTo(3) == 0 ? 2 : sample.between(1, 4);
    switch (sample.upTo(3)) {
    case 0: break;
    case 1:
        request.package = calc::PackageMode::named;
        request.packageName = packages[static_cast<size_t>(sample.upTo(static_cast<int>(packages.size())))].name;
        if (sample.upTo(4) == 0)
            for (char& c : request.packageName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        break;
    default: request.package = calc::PackageMode::automatic; break;
    }
    return request;
}

bool severalParts(const calc::Report& report) {
    if (!report.realised) return false;
    for (const calc::RealisedResistor& part : report.realised->parts)
        if (part.network || part.connection != calc::Connection::single) return true;
    return false;
}

std::string cellsText(const calc::PartTableCells& cells, size_t verdictWidth) {
    std::string text;
    calc::appendPartTableCells(cells, verdictWidth, text);
    return text;
}

// What the designs compared held, so that the comparison is known to reach every kind of cell.
struct Seen {
    int lean = 0, full = 0, failing = 0, passingNamed = 0, autoNone = 0, autoBeyondFirst = 0, stockedPackage = 0;
};

void compareCells(const calc::Report& report, const calc::PartRequest& request,
                  const std::vector<engine::ResistorPackage>& packages, Seen& seen) {
    const calc::PartReport full = calc::partReport(report, request, packages);
    ASSERT_EQ(full.fault, engine::Fault::none);
    const calc::PartTableCells expected = calc::partTableCells(full);
    calc::PartTableCells lean;
    const bool taken = calc::reportedPartTableCells(report, calc::partTableChecks(request, packages), lean);
    // Only a tolerance's corners and a resistor of several parts need the report of the parts.
    ASSERT_EQ(taken, !report.tolerance && !severalParts(report));
    if (!taken) {
        ++seen.full;
        return;
    }
    ++seen.lean;
    EXPECT_EQ(lean.mode, expected.mode);
    EXPECT_EQ(lean.mostWatts, expected.mostWatts);
    EXPECT_EQ(lean.failing, expected.failing);
    ASSERT_EQ(lean.largest == nullptr, expected.largest == nullptr);
    if (lean.largest != nullptr) {
        EXPECT_EQ(*lean.largest, *expected.largest);
    }
    const size_t verdictWidth = calc::partTableVerdictWidth(request, packages);
    for (const size_t width : {size_t{0}, verdictWidth}) EXPECT_EQ(cellsText(lean, width), cellsText(expected, width));
    seen.failing += expected.failing > 0 ? 1 : 0;
    seen.passingNamed += request.package == calc::PackageMode::named && expected.failing == 0 ? 1 : 0;
    if (request.package == calc::PackageMode::automatic) {
        seen.autoNone += expected.largest == nullptr ? 1 : 0;
        seen.autoBeyondFirst += expected.largest != nullptr && *expected.largest != packages.front().name ? 1 : 0;
    }
    for (const calc::PartFigures& figures : full.parts) seen.stockedPackage += figures.stocked ? 1 : 0;
}

TEST(CalcPartTableCells, APadOfSinglePartsGivesTheCellsOfTheReportOfItsParts) {
    const std::vector<engine::ResistorPackage> packages = calc::shippedPackageTable().packages;
    ASSERT_FALSE(packages.empty());
    Sampler sample(20270104);
    const std::shared_ptr<const calc::Stock> stock = randomStock(sample);
    ASSERT_TRUE(stock);
    const NetworkPadType types[] = {NetworkPadType::pi,         NetworkPadType::tee,  NetworkPadType::balanced,
                                    NetworkPadType::bridgedTee, NetworkPadType::hPad, NetworkPadType::lPad,
                                    NetworkPadType::splitter};
    for (const NetworkPadType type : types) {
        Seen seen;
        for (int design = 0; design < 1000; ++design) {
            const Building building = randomBuilding(sample, stock);
            const std::optional<calc::Report> report = randomReport(type, building, sample);
            if (!report) continue;
            const calc::PartRequest request = randomParts(sample, packages);
            SCOPED_TRACE(::testing::Message()
                         << "type " << static_cast<int>(type) << ", design " << design << ", package '"
                         << request.packageName << "' mode " << static_cast<int>(request.package) << ", ambient "
                         << request.ambientC << ", margin " << request.margin);
            compareCells(*report, request, packages, seen);
            if (::testing::Test::HasFatalFailure()) return;
        }
        SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(type));
        EXPECT_GT(seen.lean, 300);
        EXPECT_GT(seen.full, 50);
        EXPECT_GT(seen.failing, 50);
        EXPECT_GT(seen.passingNamed, 30);
        EXPECT_GT(seen.autoNone, 20);
        EXPECT_GT(seen.autoBeyondFirst, 20);
        if (type == NetworkPadType::pi || type == NetworkPadType::tee || type == NetworkPadType::balanced) {
            EXPECT_GT(seen.stockedPackage, 100);
        }
    }
}

}  // namespace
