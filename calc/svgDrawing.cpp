// The SVG elements of the drawings and the document around them.
#include "calc/svgDrawing.h"

#include <cmath>
#include <cstdio>

namespace calc {

namespace {

// Two decimals at most, no trailing zeros: a hundredth of a pixel is finer than any renderer.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::round(value * 100) / 100 + 0.0);
    std::string shown = text;
    while (shown.back() == '0') shown.pop_back();
    if (shown.back() == '.') shown.pop_back();
    return shown == "-0" ? "0" : shown;
}

const char* anchorName(Anchor anchor) {
    switch (anchor) {
    case Anchor::middle: return "middle";
    case Anchor::end: return "end";
    case Anchor::start: break;
    }
    return "start";
}

// Strokes and fonts in one place, so that the elements carry only their geometry and class.
constexpr const char* styleSheet = R"(<style type="text/css"><![CDATA[
text { font-family: sans-serif; font-size: 13px; fill: #000000; }
.title { font-size: 16px; font-weight: bold; }
.name { font-weight: bold; }
.parts { fill: #1a4f8a; }
.wire, .axis, .tick { stroke: #000000; stroke-width: 1.5; fill: none; }
.x-grid, .y-grid { stroke: #d0d0d0; stroke-width: 1; }
.resistor { stroke: #000000; stroke-width: 1.5; fill: #ffffff; }
.terminal { stroke: #000000; stroke-width: 1.5; fill: #ffffff; }
.junction { fill: #000000; }
.attenuation { stroke: #c0392b; stroke-width: 2; fill: none; }
.input-return-loss { stroke: #1f6fb2; stroke-width: 2; fill: none; }
.output-return-loss { stroke: #2e8b57; stroke-width: 2; fill: none; stroke-dasharray: 6 3; }
]]></style>
)";

}  // namespace

TextBox textBox(double x, double y, std::string_view content, std::string_view kind, Anchor anchor) {
    const bool title = kind == "title";
    const double size = title ? titleFontSize : textFontSize;
    double characters = 0;
    for (char c : content) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    const double width = characters * size * (title || kind == "name" ? boldCharacterEm : characterEm);
    const double left = anchor == Anchor::start ? x : anchor == Anchor::middle ? x - width / 2 : x - width;
    return {left, y - ascentEm * size, left + width, y + descentEm * size};
}

bool overlap(const TextBox& a, const TextBox& b, double across, double down) {
    return a.left < b.right + across && b.left < a.right + across && a.top < b.bottom + down && b.top < a.bottom + down;
}

std::string xmlEscaped(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

void SvgDrawing::line(double x1, double y1, double x2, double y2, const char* kind) {
    body += "<line class=\"" + std::string(kind) + "\" x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" +
            number(x2) + "\" y2=\"" + number(y2) + "\"/>\n";
}

void SvgDrawing::rect(double x, double y, double width, double height, const char* kind) {
    body += "<rect class=\"" + std::string(kind) + "\" x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" +
            number(width) + "\" height=\"" + number(height) + "\"/>\n";
}

void SvgDrawing::dot(double x, double y) {
    body += "<circle class=\"junction\" cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"3\"/>\n";
}

void SvgDrawing::text(double x, double y, std::string_view content, const char* kind, Anchor anchor) {
    boxes.push_back(textBox(x, y, content, kind, anchor));
    body += "<text class=\"" + std::string(kind) + "\" x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" +
            anchorName(anchor) + "\">" + xmlEscaped(content) + "</text>\n";
}

void SvgDrawing::polyline(const std::vector<std::pair<double, double>>& points, const char* id, const char* kind) {
    body += "<polyline id=\"" + std::string(id) + "\" class=\"" + std::string(kind) + "\" points=\"";
    for (size_t k = 0; k < points.size(); ++k) {
        if (k > 0) body += ' ';
        body += number(points[k].first) + "," + number(points[k].second);
    }
    body += "\"/>\n";
}

std::string SvgDrawing::document(double width, double height, std::string_view title) const {
    const std::string w = number(width), h = number(height);
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n<title>" + xmlEscaped(title) + "</title>\n" +
        styleSheet + "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
    return out + body + "</svg>\n";
}

}  // namespace calc
