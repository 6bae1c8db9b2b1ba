// A report as an SVG drawing: a title, the pad's schematic and, with a sweep, its response.
#include <algorithm>

#include "calc/calcValue.h"
#include "calc/padOutput.h"
#include "calc/svgPlot.h"
#include "calc/svgSchematic.h"
#include "engine/formatValue.h"

namespace calc {

namespace {

constexpr double titleHeight = 58, plotWidth = 720;

std::string titleOf(const Report& report) {
    std::string title;
    switch (report.type) {
    case engine::NetworkPadType::pi: title = "Pi pad"; break;
    case engine::NetworkPadType::tee: title = "Tee pad"; break;
    case engine::NetworkPadType::balanced: title = "Balanced pad"; break;
    case engine::NetworkPadType::bridgedTee: title = "Bridged Tee pad"; break;
    case engine::NetworkPadType::hPad: title = "H-pad"; break;
    case engine::NetworkPadType::lPad: title = "L-pad"; break;
    case engine::NetworkPadType::splitter:
        title = "Resistive splitter, " + std::to_string(report.ways) + " ways";
        break;
    }
    title += ", " + shownValue(report.attenuationDb, engine::unit::decibel);
    if (report.realised)
        title += report.realised->stock
                     ? std::string(", built from stock")
                     : ", built from " + std::string(engine::seriesName(report.realised->series)) + " values";
    return title;
}

// The pad's figures as built (as designed without a series): its attenuation and the return
// loss at either end.
std::string figuresOf(const Report& report) {
    const bool built = report.realised.has_value();
    const double db = built ? report.realised->attenuationDb : report.attenuationDb;
    const PortFigures& input = built ? report.realised->input : report.input;
    const PortFigures& output = built ? report.realised->output : report.output;
    return std::string(isSplitter(report) ? "Loss to each output " : "Attenuation ") +
           shownValue(db, engine::unit::decibel) + ", input return loss " +
           shownValue(input.match.returnLossDb, engine::unit::decibel) + ", output return loss " +
           shownValue(output.match.returnLossDb, engine::unit::decibel);
}

}  // namespace

void writeReportSvg(const Report& report, std::string& out) {
    SvgDrawing drawing;
    const std::string title = titleOf(report);
    drawing.text(20, 26, title, "title");
    drawing.text(20, 46, figuresOf(report), "figures");
    const DrawnSize schematic = drawSchematic(report, titleHeight, drawing);
    double width = schematic.width, height = titleHeight + schematic.height;
    if (report.sweep) {
        width = std::max(width, plotWidth);
        height += drawSweepPlot(report.responses, *report.sweep, height, width, drawing);
    }
    out += drawing.document(width, height + 10, title);
}

}  // namespace calc
