// The keys of the reports: every pad type has the same ones, and a type's own beside them.
#include "calc/reportTree.h"

#include "calc/padOutput.h"
#include "calc/partOutput.h"
#include "calc/stock.h"
#include "calc/textLines.h"

namespace calc {

TreeValue& TreeValue::add(std::string key, TreeValue value) {
    // Room for the members of most objects at once: a table makes a tree a row.
    if (members.capacity() == 0) members.reserve(8);
    members.push_back({std::move(key), std::move(value)});
    return members.back().value;
}

TreeValue& TreeValue::add(std::string key, double value) {
    return add(std::move(key), numberValue(value));
}

TreeValue& TreeValue::add(std::string key, const std::string& value) {
    return add(std::move(key), wordValue(value));
}

TreeValue numberValue(double number) {
    TreeValue value;
    value.kind = TreeValue::Kind::number;
    value.number = number;
    return value;
}

TreeValue wordValue(const std::string& word) {
    TreeValue value;
    value.kind = TreeValue::Kind::word;
    value.word = word;
    return value;
}

TreeValue listValue() {
    TreeValue value;
    value.kind = TreeValue::Kind::list;
    return value;
}

TreeValue booleanValue(bool truth) {
    TreeValue value;
    value.kind = TreeValue::Kind::boolean;
    value.number = truth ? 1 : 0;
    return value;
}

namespace {

const char* connectionName(Connection connection) {
    switch (connection) {
    case Connection::parallel: return "parallel";
    case Connection::series: return "series";
    case Connection::single: break;
    }
    return "single";
}

TreeValue portTree(const PortFigures& port) {
    TreeValue tree;
    tree.add("impedance_ohms", port.impedanceOhms);
    tree.add("rho", port.match.rho);
    tree.add("vswr", port.match.vswr);
    tree.add("return_loss_db", port.match.returnLossDb);
    tree.add("angle_deg", port.angleDeg);
    return tree;
}

// Each resistor by name with one figure of its own.
template <typename Figure>
TreeValue resistorTree(const Report& report, Figure figureOf) {
    TreeValue tree;
    for (const ReportResistor& resistor : report.resistors) tree.add(resistor.name, figureOf(resistor));
    return tree;
}

// A part's values, ascending, and its outer connection; with networks allowed, its formula too.
TreeValue partTree(const RealisedResistor& part, const ReportRealisation& realised) {
    TreeValue tree;
    TreeValue& values = tree.add("values", listValue());
    for (double ohms : engine::networkValues(networkOf(part))) values.items.push_back(numberValue(ohms));
    tree.add("connection", std::string(connectionName(part.connection)));
    if (realised.networks) tree.add("network", partsText(part, realised.series, realised.stock.get()));
    return tree;
}

TreeValue matchTree(const engine::MatchFigures& match) {
    TreeValue tree;
    tree.add("rho", match.rho);
    tree.add("vswr", match.vswr);
    tree.add("return_loss_db", match.returnLossDb);
    return tree;
}

// The input with a mismatched load; the load's own figures first, where they are given.
TreeValue loadMismatchTree(const LoadMismatch& mismatch, const engine::MatchFigures* load = nullptr) {
    TreeValue tree;
    if (load != nullptr) tree.add("load", matchTree(*load));
    TreeValue& input = tree.add("input", TreeValue{});
    input.add("best", matchTree(mismatch.best));
    input.add("worst", matchTree(mismatch.worst));
    tree.add("open", portTree(mismatch.open));
    tree.add("short", portTree(mismatch.shorted));
    return tree;
}

TreeValue realisedTree(const Report& report) {
    const ReportRealisation& realised = *report.realised;
    TreeValue tree;
    if (realised.stock)
        tree.add("stock", realised.stock->file);
    else
        tree.add("series", std::string(engine::seriesName(realised.series)));
    tree.add("resistors",
             resistorTree(report, [&](const ReportResistor& r) { return numberValue(realised.values[r.value]); }));
    tree.add("parts", resistorTree(report, [&](const ReportResistor& r) {
                 return partTree(realised.parts[r.value], realised);
             }));
    tree.add("attenuation_db", realised.attenuationDb);
    tree.add("input", portTree(realised.input));
    tree.add("output", portTree(realised.output));
    if (report.loadMismatch && report.loadMismatch->built)
        tree.add("load_mismatch", loadMismatchTree(*report.loadMismatch->built));
    return tree;
}

TreeValue toleranceTree(const ToleranceRange& range) {
    TreeValue tree;
    tree.add("percent", range.percent);
    tree.add("attenuation_db_min", range.attenuationDbMin);
    tree.add("attenuation_db_max", range.attenuationDbMax);
    tree.add("input_return_loss_db_min", range.inputReturnLossDbMin);
    tree.add("output_return_loss_db_min", range.outputReturnLossDbMin);
    tree.add("input_vswr_max", range.inputVswrMax);
    tree.add("output_vswr_max", range.outputVswrMax);
    return tree;
}

TreeValue sweepTree(const std::vector<engine::NetworkResponse>& responses) {
    TreeValue list = listValue();
    for (const engine::NetworkResponse& r : responses) {
        TreeValue point;
        point.add("frequency_hz", r.hertz);
        point.add("attenuation_db", r.attenuationDb);
        TreeValue& input = point.add("input", TreeValue{});
        input.add("return_loss_db", r.inputReturnLossDb);
        input.add("vswr", r.inputVswr);
        TreeValue& output = point.add("output", TreeValue{});
        output.add("return_loss_db", r.outputReturnLossDb);
        output.add("vswr", r.outputVswr);
        point.add("phase_deg", r.phaseDeg);
        list.items.push_back(std::move(point));
    }
    return list;
}

}  // namespace

TreeValue reportTree(const Report& report) {
    TreeValue tree;
    tree.add("pad", std::string(networkPadName(report.type)));
    tree.add("source_ohms", report.sourceOhms);
    tree.add("load_ohms", report.loadOhms);
    if (isSplitter(report)) tree.add("ways", report.ways);
    tree.add("attenuation_db", report.attenuationDb);
    tree.add("minimum_loss_db", report.minimumLossDb);
    if (isSplitter(report)) {
        tree.add("loss_db", report.attenuationDb);
        tree.add("loss_between_outputs_db", report.betweenOutputsDb);
    }
    tree.add("resistors", resistorTree(report, [](const ReportResistor& r) { return numberValue(r.ohms); }));
    tree.add("dissipation_w", resistorTree(report, [](const ReportResistor& r) { return numberValue(r.watts); }));
    tree.add("source_w", report.sourceWatts);
    tree.add("source_v", report.sourceVolts);
    // A level in dBm is there for any power the design has (a power of nothing has none).
    if (report.sourceWatts > 0) tree.add("source_dbm", dbmOfWatts(report.sourceWatts));
    tree.add("load_w", report.loadWatts);
    tree.add("load_v", report.loadVolts);
    if (report.loadWatts > 0) tree.add("load_dbm", dbmOfWatts(report.loadWatts));
    tree.add("input", portTree(report.input));
    tree.add("output", portTree(report.output));
    tree.add("mismatch_loss_db", report.mismatchLossDb);
    if (report.realised) tree.add("realised", realisedTree(report));
    if (report.tolerance) tree.add("tolerance", toleranceTree(*report.tolerance));
    if (report.loadMismatch)
        tree.add("load_mismatch", loadMismatchTree(report.loadMismatch->designed, &report.loadMismatch->load));
    if (report.stress) addPartTrees(*report.stress, tree);
    if (report.sweep) tree.add("sweep", sweepTree(report.responses));
    return tree;
}

}  // namespace calc
