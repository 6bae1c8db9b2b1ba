// The schematic's layout: nodes in columns from the input, the upper line and the lower one (or
// ground) in two rows, a splitter's outputs one below another. A resistor between columns is
// drawn along its line, one within a column across the lines, one to ground down to a ground
// sign, one over a column (a bridge) above the line.
#include "calc/svgSchematic.h"

#include <algorithm>
#include <deque>

#include "calc/calcValue.h"
#include "calc/padOutput.h"
#include "calc/partOutput.h"
#include "calc/textLines.h"
#include "engine/formatValue.h"

namespace calc {

namespace {

constexpr double left = 190, portStub = 70, boxLong = 60, boxShort = 20, lineHeight = 15, leastLabelRoom = 60;
// Texts stand at least this far apart side by side, and one above the other (the lines of a label
// stand closer than their boxes' generous height and depth, less this).
constexpr double textGap = 4, lineGap = 1;

// The distances the layout widens until no two texts meet.
struct Spacing {
    double columnWidth = 230, rowGap = 150, leastLaneGap = 80, bridgeRise = 80;
};

struct Place {
    int column = -1;
    bool lower = false;
    int lane = 0;
    double x = 0, y = 0;
};

struct Layout {
    std::vector<Place> places;  // by node
    bool ground = false;        // node 0 is every port's return, drawn as ground signs
    bool bridge = false;
    int lastColumn = 0, lanes = 1;
    double bridgeRise = 0;
};

bool isGround(const Layout& layout, int node) {
    return layout.ground && node == 0;
}

Layout layoutOf(const engine::Network& network, double top, double labelRoom, const Spacing& spacing) {
    Layout layout;
    layout.places.resize(network.nodes.size());
    layout.ground = std::all_of(network.ports.begin(), network.ports.end(),
                                [](const engine::NetworkPort& port) { return port.negative == 0; });
    auto place = [&](int node) -> Place& { return layout.places[static_cast<size_t>(node)]; };
    std::vector<bool> output(network.nodes.size(), false);
    for (size_t k = 1; k < network.ports.size(); ++k) {
        output[static_cast<size_t>(network.ports[k].positive)] = true;
        output[static_cast<size_t>(network.ports[k].negative)] = !isGround(layout, network.ports[k].negative);
    }
    // Columns by the fewest resistors from the input; a node reached first from the lower line
    // lies on the lower line.
    std::deque<int> queue;
    const engine::NetworkPort& input = network.ports[0];
    place(input.positive).column = 0;
    queue.push_back(input.positive);
    if (!isGround(layout, input.negative)) {
        place(input.negative) = {0, true};
        queue.push_back(input.negative);
    }
    while (!queue.empty()) {
        const int node = queue.front();
        queue.pop_front();
        for (const engine::NetworkElement& element : network.elements) {
            if (element.from != node && element.to != node) continue;
            const int other = element.from == node ? element.to : element.from;
            if (isGround(layout, other) || place(other).column >= 0) continue;
            place(other).column = place(node).column + 1;
            place(other).lower = place(node).lower;
            queue.push_back(other);
        }
    }
    int inner = 0;
    for (size_t node = 0; node < output.size(); ++node)
        if (!output[node]) inner = std::max(inner, layout.places[node].column);
    layout.lastColumn = inner + 1;
    // The outputs share the last column, each port on a lane of its own.
    for (size_t k = 1; k < network.ports.size(); ++k) {
        const engine::NetworkPort& port = network.ports[k];
        place(port.positive) = {layout.lastColumn, false, static_cast<int>(k) - 1};
        if (!isGround(layout, port.negative)) place(port.negative) = {layout.lastColumn, true, static_cast<int>(k) - 1};
    }
    layout.lanes = std::max(1, static_cast<int>(network.ports.size()) - 1);
    for (const engine::NetworkElement& element : network.elements)
        if (!isGround(layout, element.from) && !isGround(layout, element.to)) {
            const Place &a = place(element.from), &b = place(element.to);
            layout.bridge =
                layout.bridge || (a.lower == b.lower && a.lane == b.lane && std::abs(a.column - b.column) > 1);
        }
    // The bridge runs above the labels of the resistors on the line below it.
    layout.bridgeRise = std::max(spacing.bridgeRise, labelRoom + 10);
    const double upper = top + labelRoom + (layout.bridge ? layout.bridgeRise : 0);
    // A splitter's lanes stand apart by a label and a resistor.
    const double laneGap = std::max(spacing.leastLaneGap, labelRoom + 20);
    for (Place& p : layout.places) {
        p.x = left + spacing.columnWidth * p.column;
        p.y = upper + laneGap * p.lane + (p.lower ? spacing.rowGap : 0);
    }
    return layout;
}

void groundSign(double x, double y, SvgDrawing& drawing) {
    for (int k = 0; k < 3; ++k) {
        const double half = 12 - 4 * k;
        drawing.line(x - half, y + 4 * k, x + half, y + 4 * k);
    }
}

// The lines of a resistor's label: its name, its value and, when built, its parts.
std::vector<std::pair<std::string, const char*>> labelOf(const Report& report, const engine::NetworkElement& element) {
    std::vector<std::pair<std::string, const char*>> lines{{element.name, "name"}};
    for (const ReportResistor& resistor : report.resistors)
        if (resistor.name == element.name) lines.emplace_back(shownValue(resistor.ohms, engine::unit::ohm), "value");
    if (report.realised)
        lines.emplace_back(
            partsText(report.realised->parts[element.value], report.realised->series, report.realised->stock.get()),
            "parts");
    if (report.stress)
        for (const std::string& text : partLabelLines(*report.stress, element.name)) lines.emplace_back(text, "stress");
    return lines;
}

void horizontalResistor(double x1, double x2, double y, bool labelBelow,
                        const std::vector<std::pair<std::string, const char*>>& label, SvgDrawing& drawing) {
    const double middle = (x1 + x2) / 2, low = std::min(x1, x2), high = std::max(x1, x2);
    drawing.line(low, y, middle - boxLong / 2, y);
    drawing.line(middle + boxLong / 2, y, high, y);
    drawing.rect(middle - boxLong / 2, y - boxShort / 2, boxLong, boxShort, "resistor");
    for (size_t k = 0; k < label.size(); ++k) {
        const double offset =
            boxShort / 2 + 4 + lineHeight * static_cast<double>(labelBelow ? k + 1 : label.size() - k);
        drawing.text(middle, labelBelow ? y + offset - 3 : y - offset + lineHeight - 3, label[k].first, label[k].second,
                     Anchor::middle);
    }
}

// Its label on its right, or on its left in the output column, whose right holds the ports.
void verticalResistor(double x, double y1, double y2, bool labelLeft,
                      const std::vector<std::pair<std::string, const char*>>& label, SvgDrawing& drawing) {
    const double middle = (y1 + y2) / 2, low = std::min(y1, y2), high = std::max(y1, y2);
    drawing.line(x, low, x, middle - boxLong / 2);
    drawing.line(x, middle + boxLong / 2, x, high);
    drawing.rect(x - boxShort / 2, middle - boxLong / 2, boxShort, boxLong, "resistor");
    const double first = middle - lineHeight * static_cast<double>(label.size() - 1) / 2 + 4;
    for (size_t k = 0; k < label.size(); ++k)
        drawing.text(labelLeft ? x - boxShort / 2 - 8 : x + boxShort / 2 + 8,
                     first + lineHeight * static_cast<double>(k), label[k].first, label[k].second,
                     labelLeft ? Anchor::end : Anchor::start);
}

std::string portName(const Report& report, size_t port) {
    if (port == 0) return "Input";
    return report.network.ports.size() > 2 ? "Output " + std::to_string(port) : "Output";
}

void drawPort(const Report& report, const Layout& layout, size_t index, SvgDrawing& drawing) {
    const engine::NetworkPort& port = report.network.ports[index];
    const Place& positive = layout.places[static_cast<size_t>(port.positive)];
    const bool input = index == 0;
    const double x = positive.x + (input ? -portStub : portStub);
    const double lowerY =
        isGround(layout, port.negative) ? positive.y + 40 : layout.places[static_cast<size_t>(port.negative)].y;
    drawing.line(x, positive.y, positive.x, positive.y);
    if (isGround(layout, port.negative)) {
        drawing.line(x, lowerY, x, lowerY + 10);
        groundSign(x, lowerY + 10, drawing);
    } else {
        drawing.line(x, lowerY, layout.places[static_cast<size_t>(port.negative)].x, lowerY);
    }
    for (double y : {positive.y, lowerY}) {
        drawing.rect(x - 4, y - 4, 8, 8, "terminal");
    }
    const double textX = x + (input ? -12 : 12), middle = (positive.y + lowerY) / 2;
    const Anchor anchor = input ? Anchor::end : Anchor::start;
    drawing.text(textX, middle - 3, portName(report, index), "name", anchor);
    drawing.text(textX, middle + lineHeight - 3, shownValue(port.ohms, engine::unit::ohm), "port", anchor);
}

// The room above the upper line and below the drawing for the tallest label; three lines fit the least.
double labelRoomFor(const Report& report) {
    size_t most = 0;
    for (const engine::NetworkElement& element : report.network.elements)
        most = std::max(most, labelOf(report, element).size());
    return std::max(leastLabelRoom, lineHeight * static_cast<double>(most + 1));
}

DrawnSize drawWith(const Report& report, double top, const Spacing& spacing, SvgDrawing& drawing) {
    const engine::Network& network = report.network;
    const double labelRoom = labelRoomFor(report);
    const Layout layout = layoutOf(network, top, labelRoom, spacing);
    const double rowGap = spacing.rowGap;
    std::vector<int> connections(network.nodes.size(), 0);
    double bottom = 0;
    for (const engine::NetworkElement& element : network.elements) {
        const auto label = labelOf(report, element);
        const bool fromGround = isGround(layout, element.from), toGround = isGround(layout, element.to);
        ++connections[static_cast<size_t>(element.from)];
        ++connections[static_cast<size_t>(element.to)];
        if (fromGround || toGround) {
            const Place& p = layout.places[static_cast<size_t>(fromGround ? element.to : element.from)];
            verticalResistor(p.x, p.y, p.y + rowGap, p.column == layout.lastColumn, label, drawing);
            groundSign(p.x, p.y + rowGap, drawing);
            bottom = std::max(bottom, p.y + rowGap + 10);
            continue;
        }
        Place a = layout.places[static_cast<size_t>(element.from)], b = layout.places[static_cast<size_t>(element.to)];
        if (a.column > b.column) std::swap(a, b);
        if (a.column == b.column) {
            verticalResistor(a.x, a.y, b.y, a.column == layout.lastColumn, label, drawing);
        } else if (a.y == b.y && b.column - a.column > 1) {
            const double y = a.y - layout.bridgeRise;
            drawing.line(a.x, a.y, a.x, y);
            drawing.line(b.x, b.y, b.x, y);
            horizontalResistor(a.x, b.x, y, false, label, drawing);
        } else {
            // A splitter's arm: down the column to its output's lane, then along it.
            if (a.y != b.y) drawing.line(a.x, a.y, a.x, b.y);
            horizontalResistor(a.x, b.x, b.y, b.lower, label, drawing);
        }
        bottom = std::max({bottom, a.y, b.y});
    }
    for (size_t k = 0; k < network.ports.size(); ++k) {
        drawPort(report, layout, k, drawing);
        ++connections[static_cast<size_t>(network.ports[k].positive)];
        ++connections[static_cast<size_t>(network.ports[k].negative)];
        bottom = std::max(bottom, layout.places[static_cast<size_t>(network.ports[k].positive)].y + 60);
    }
    for (size_t node = 0; node < connections.size(); ++node)
        if (!isGround(layout, static_cast<int>(node)) && connections[node] >= 3)
            drawing.dot(layout.places[node].x, layout.places[node].y);
    // The output ports' names and impedances, and the widest of the labels, end within the drawing.
    double width = left + spacing.columnWidth * layout.lastColumn + portStub + 150;
    for (const TextBox& box : drawing.textBoxes()) width = std::max(width, box.right + 20);
    return {width, bottom + labelRoom - top};
}

// How much farther apart the columns, and the rows and lanes, must stand for no two texts to
// meet: for two that meet, what parts them side by side or one above the other, whichever is
// their nearer way apart.
Spacing widened(const std::vector<TextBox>& boxes, Spacing spacing, bool& changed) {
    double across = 0, down = 0;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const TextBox &a = boxes[i], &b = boxes[j];
            if (!overlap(a, b, textGap, lineGap)) continue;
            const double apartX = std::min(a.right, b.right) - std::max(a.left, b.left) + textGap;
            const double apartY = std::min(a.bottom, b.bottom) - std::max(a.top, b.top) + lineGap;
            const double centresX = std::abs(a.left + a.right - b.left - b.right) / 2;
            const double centresY = std::abs(a.top + a.bottom - b.top - b.bottom) / 2;
            if (centresX >= centresY)
                across = std::max(across, apartX);
            else
                down = std::max(down, apartY);
        }
    changed = across > 0 || down > 0;
    spacing.columnWidth += std::ceil(across);
    spacing.rowGap += std::ceil(down);
    spacing.leastLaneGap += std::ceil(down);
    spacing.bridgeRise += std::ceil(down);
    return spacing;
}

}  // namespace

DrawnSize drawSchematic(const Report& report, double top, SvgDrawing& drawing) {
    // Each round parts every pair of texts that met in the last; a few rounds settle any pad.
    Spacing spacing;
    for (int round = 0; round < 20; ++round) {
        SvgDrawing trial;
        drawWith(report, top, spacing, trial);
        bool changed = false;
        spacing = widened(trial.textBoxes(), spacing, changed);
        if (!changed) break;
    }
    return drawWith(report, top, spacing, drawing);
}

}  // namespace calc
