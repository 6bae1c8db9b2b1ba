// `--format=svg` read from outside: every pad type's drawing is well-formed XML that rsvg-convert
// renders at its declared size, holds each resistor's name, value and parts as the text output
// prints them and the port impedances, and its sweep plot's curves map back through the axes'
// ticks onto the figures of the CSV sweep.
#include <cmath>
#include <fstream>
#include <regex>
#include <set>

#include "calc/svgDrawing.h"
#include "tests/calcRun.h"
#include "tests/tempDirectory.h"

namespace {

std::string unescaped(std::string text) {
    for (auto [entity, plain] :
         {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), plain);
    return text;
}

std::set<std::string> textsOf(const std::string& svg) {
    std::set<std::string> texts;
    const std::regex element("<text[^>]*>([^<]*)</text>");
    for (std::sregex_iterator it(svg.begin(), svg.end(), element), end; it != end; ++it)
        texts.insert(unescaped((*it)[1]));
    return texts;
}

std::string collapsed(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

double attribute(const std::string& element, const std::string& name) {
    std::smatch found;
    const std::regex pattern(" " + name + "=\"([^\"]+)\"");
    EXPECT_TRUE(std::regex_search(element, found, pattern)) << name << " in " << element;
    return found.empty() ? std::nan("") : std::stod(found[1]);
}

// Width and height of a PNG from its header.
std::pair<unsigned, unsigned> pngSize(const std::string& png) {
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&](size_t at) {
        unsigned value = 0;
        for (size_t k = 0; k < 4; ++k) value = value << 8 | static_cast<unsigned char>(png[at + k]);
        return value;
    };
    return {word(16), word(20)};
}

// Well-formed, and rendered at the size the root element declares.
void checkRenders(const std::string& svg) {
    TempDirectory directory;
    directory.write("pad.svg", svg);
    if (std::system("/usr/bin/python3 -c 'import xml.dom.minidom' >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system("/usr/bin/python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "
                              "pad.svg 2>xml.log"),
                  0)
            << directory.read("xml.log");
    }
    ASSERT_EQ(std::system("rsvg-convert -o pad.png pad.svg 2>render.log"), 0) << directory.read("render.log");
    std::smatch root;
    ASSERT_TRUE(std::regex_search(svg, root, std::regex("<svg [^>]*>")));
    const std::string element = root[0];
    const double width = attribute(element, "width"), height = attribute(element, "height");
    EXPECT_NE(element.find("viewBox=\"0 0 "), std::string::npos) << element;
    EXPECT_NE(element.find("version=\"1.1\""), std::string::npos) << element;
    const auto [pngWidth, pngHeight] = pngSize(directory.read("pad.png"));
    EXPECT_EQ(pngWidth, static_cast<unsigned>(std::ceil(width)));
    EXPECT_EQ(pngHeight, static_cast<unsigned>(std::ceil(height)));
}

// The text output's title gives the port impedances ("source 600.0 Ω, load 150.0 Ω" or
// "impedance 50.00 Ω"); its resistor lines give the names and values, the built block the parts.
void checkLabels(const CalcRun& text, const std::set<std::string>& texts) {
    const std::string title = text.lines().at(0);
    const std::regex impedance("(source|load|impedance) ([0-9.]+ [a-zA-Z]*Ω)");
    int ports = 0;
    for (std::sregex_iterator it(title.begin(), title.end(), impedance), end; it != end; ++it, ++ports)
        EXPECT_EQ(texts.count((*it)[2]), 1u) << (*it)[2];
    EXPECT_GE(ports, 1) << title;
    const std::regex resistor("^  (R[0-9]) +([0-9.]+ +[a-zA-Z]*Ω) +(.*)$");
    bool built = false;
    int resistors = 0;
    for (const std::string& line : text.lines()) {
        built = built || line.starts_with("Built from");
        std::smatch found;
        if (!std::regex_match(line, found, resistor)) continue;
        ++resistors;
        EXPECT_EQ(texts.count(found[1]), 1u) << line;
        // The designed value; the built block's line holds the parts after the value they make.
        if (built)
            EXPECT_EQ(texts.count(found[3]), 1u) << line;
        else
            EXPECT_EQ(texts.count(collapsed(found[2])), 1u) << line;
    }
    EXPECT_GE(resistors, 2);
}

TEST(CalcSvg, EveryPadTypeRendersWithItsValuesPartsAndPorts) {
    const std::vector<std::vector<std::string>> designs = {
        {"pad", "pi", "--source=50", "--load=75", "--attenuation=10"},
        {"pad", "tee", "--impedance=50", "--attenuation=6", "--series=E12"},
        {"pad", "balanced", "--source=600", "--load=150", "--minimum-loss", "--series=E24", "--pair"},
        {"pad", "bridged-tee", "--impedance=50", "--attenuation=20", "--series=E24"},
        {"pad", "h-pad", "--source=600", "--load=150", "--attenuation=20", "--series=E12", "--pair"},
        {"pad", "l-pad", "--source=75", "--load=50", "--series=E96"},
        {"pad", "l-pad", "--source=50", "--load=75"},
        {"splitter", "--impedance=50", "--ways=4", "--series=E24", "--pair"},
        {"pad", "h-pad", "--source=600", "--load=150", "--attenuation=20", "--series=E12", "--parts=4"},
    };
    for (const std::vector<std::string>& arguments : designs) {
        SCOPED_TRACE(arguments[1] + (arguments.size() > 4 ? " " + arguments.back() : ""));
        const CalcRun text = runCalcCommand(arguments), svg = runCalcCommand(withFormat(arguments, "svg"));
        ASSERT_EQ(svg.status, 0) << svg.err;
        EXPECT_EQ(svg.err, "");
        checkRenders(svg.out);
        const std::set<std::string> texts = textsOf(svg.out);
        checkLabels(text, texts);
        const bool splitter = arguments[0] == "splitter";
        for (const char* port : splitter ? std::vector<const char*>{"Input", "Output 1", "Output 4"}
                                         : std::vector<const char*>{"Input", "Output"})
            EXPECT_EQ(texts.count(port), 1u) << port;
        // Without a sweep there is no plot.
        EXPECT_EQ(svg.out.find("<polyline"), std::string::npos);
    }
}

struct Axis {
    std::vector<double> pixels, values;
    // The value at `pixel`, linear between the outermost ticks (of the logarithm when `log`).
    double valueAt(double pixel, bool log) const {
        const double v0 = log ? std::log10(values.front()) : values.front();
        const double v1 = log ? std::log10(values.back()) : values.back();
        const double v = v0 + (pixel - pixels.front()) / (pixels.back() - pixels.front()) * (v1 - v0);
        return log ? std::pow(10.0, v) : v;
    }
};

double frequencyOf(const std::string& label) {
    size_t used = 0;
    const double value = std::stod(label, &used);
    const std::string rest = label.substr(used);
    const double scale = rest.find('G') != std::string::npos   ? 1e9
                         : rest.find('M') != std::string::npos ? 1e6
                         : rest.find('k') != std::string::npos ? 1e3
                                                               : 1;
    EXPECT_NE(rest.find("Hz"), std::string::npos) << label;
    return value * scale;
}

// The ticks of an axis: each grid line's place with the label drawn after it.
Axis axisOf(const std::string& svg, const std::string& axis) {
    Axis found;
    const std::regex grid("<line class=\"" + axis + "-grid\"[^>]*/>\\s*<text class=\"" + axis +
                          "-tick\"[^>]*>([^<]*)<");
    for (std::sregex_iterator it(svg.begin(), svg.end(), grid), end; it != end; ++it) {
        const std::string line = (*it)[0];
        found.pixels.push_back(attribute(line, axis == "x" ? "x1" : "y1"));
        found.values.push_back(axis == "x" ? frequencyOf((*it)[1]) : std::stod((*it)[1]));
    }
    return found;
}

std::vector<std::pair<double, double>> curveOf(const std::string& svg, const std::string& id) {
    std::smatch found;
    std::vector<std::pair<double, double>> points;
    if (!std::regex_search(svg, found, std::regex("<polyline id=\"" + id + "\"[^>]* points=\"([^\"]*)\"")))
        return points;
    std::istringstream list(found[1].str());
    for (std::string point; list >> point;) {
        const size_t comma = point.find(',');
        points.emplace_back(std::stod(point.substr(0, comma)), std::stod(point.substr(comma + 1)));
    }
    return points;
}

TEST(CalcSvg, SweepPlotFollowsTheCsvThroughItsAxes) {
    const std::vector<std::vector<std::string>> designs = {
        {"pad", "pi", "--impedance=50", "--attenuation=40", "--shunt-capacitance=0.3p", "--from-frequency=1M",
         "--to-frequency=2G", "--points=21"},
        {"pad", "h-pad", "--source=600", "--load=150", "--attenuation=20", "--lead-inductance=50n",
         "--from-frequency=110M", "--to-frequency=190M", "--points=5"},
        {"splitter", "--impedance=50", "--ways=3", "--series=E24", "--lead-inductance=5n", "--from-frequency=10k",
         "--to-frequency=3G", "--points=7"},
    };
    const std::vector<std::pair<std::string, std::string>> curves = {
        {"attenuation", "sweep_attenuation_db"},
        {"input-return-loss", "sweep_input_return_loss_db"},
        {"output-return-loss", "sweep_output_return_loss_db"}};
    for (const std::vector<std::string>& arguments : designs) {
        SCOPED_TRACE(arguments[1]);
        const CalcRun table = runCalcCommand(withFormat(arguments, "csv")),
                      svg = runCalcCommand(withFormat(arguments, "svg"));
        ASSERT_EQ(svg.status, 0) << svg.err;
        checkRenders(svg.out);
        const std::set<std::string> texts = textsOf(svg.out);
        EXPECT_EQ(texts.count("Frequency (Hz, logarithmic)"), 1u);
        EXPECT_EQ(texts.count("Loss (dB)"), 1u);
        const Axis x = axisOf(svg.out, "x"), y = axisOf(svg.out, "y");
        ASSERT_GE(x.pixels.size(), 2u);
        ASSERT_GE(y.pixels.size(), 2u);
        const auto rows = csvRows(table.out);
        for (const auto& [id, column] : curves) {
            SCOPED_TRACE(id);
            const auto points = curveOf(svg.out, id);
            ASSERT_EQ(points.size(), rows.size());
            for (size_t k : {size_t{0}, rows.size() / 2, rows.size() - 1}) {
                const double hertz = number(rows[k], "sweep_frequency_hz");
                EXPECT_NEAR(x.valueAt(points[k].first, true) / hertz, 1, 1e-3) << k;
                // Two decimals of a pixel: well within 0.05 dB on these scales.
                EXPECT_NEAR(y.valueAt(points[k].second, false), std::min(number(rows[k], column), 200.0), 0.05) << k;
            }
        }
    }
}

TEST(CalcSvg, TableRefusesItAndTextsAreEscaped) {
    const CalcRun run =
        runCalcCommand({"table", "pi", "--source=50", "--load=50", "--from=3", "--to=9", "--step=3", "--format=svg"});
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "mirdanox calc table: --format: accepts text, json, csv or spice\n");
    EXPECT_EQ(calc::xmlEscaped("R1 || R2 <a & \"b\">"), "R1 || R2 &lt;a &amp; &quot;b&quot;&gt;");
}

}  // namespace

namespace {

// A text of the drawing with the box its font gives it: its size and weight from the document's
// style sheet, a generous ascent and descent of that size from the baseline, and each character
// at a generous average width of a sans-serif face (wider for a bold one).
struct DrawnText {
    std::string content, kind;
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The font size and weight the style sheet gives texts of class `kind`.
std::pair<double, bool> fontOf(const std::string& svg, const std::string& kind) {
    double size = 0;
    bool bold = false;
    std::smatch rule;
    if (std::regex_search(svg, rule, std::regex("\ntext \\{[^}]*font-size: ([0-9.]+)px"))) size = std::stod(rule[1]);
    if (std::regex_search(svg, rule, std::regex("\n\\." + kind + " \\{([^}]*)\\}"))) {
        const std::string style = rule[1];
        std::smatch found;
        if (std::regex_search(style, found, std::regex("font-size: ([0-9.]+)px"))) size = std::stod(found[1]);
        bold = style.find("font-weight: bold") != std::string::npos;
    }
    return {size, bold};
}

std::vector<DrawnText> drawnTexts(const std::string& svg) {
    std::vector<DrawnText> texts;
    const std::regex element(
        "<text class=\"([^\"]*)\" x=\"([^\"]*)\" y=\"([^\"]*)\" text-anchor=\"([a-z]*)\">([^<]*)<");
    for (std::sregex_iterator it(svg.begin(), svg.end(), element), end; it != end; ++it) {
        DrawnText text;
        text.kind = (*it)[1];
        text.content = unescaped((*it)[5]);
        const auto [size, bold] = fontOf(svg, text.kind);
        EXPECT_GT(size, 0) << text.kind;
        double characters = 0;
        for (char c : text.content) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        const double width = characters * size * (bold ? 0.72 : 0.65);
        const double x = std::stod((*it)[2]), y = std::stod((*it)[3]);
        const std::string anchor = (*it)[4];
        text.left = anchor == "start" ? x : anchor == "middle" ? x - width / 2 : x - width;
        text.right = text.left + width;
        text.top = y - 0.8 * size;
        text.bottom = y + 0.25 * size;
        texts.push_back(text);
    }
    return texts;
}

// The built pad's attenuation and return losses as the text output prints them (the design's
// where it is not built).
std::vector<std::string> builtFigures(const CalcRun& text) {
    std::vector<std::string> figures;
    bool built = text.out.find("Built from") == std::string::npos;
    for (const std::string& line : text.lines()) {
        built = built || line.starts_with("Built from");
        if (!built) continue;
        if (line.starts_with("Stress") || line.starts_with("Worst") || line.starts_with("With ")) break;
        std::smatch found;
        if (std::regex_match(line, found, std::regex("  (Attenuation|Loss to outputs) +([0-9.]+ dB)")) &&
            figures.empty())
            figures.push_back(found[2]);
        if (std::regex_match(line, found, std::regex("  (Input|Output|Each output) .* (>?[0-9.]+ dB) .*")))
            figures.push_back(found[2]);
    }
    return figures;
}

// No two texts of any pad's drawing meet, however many parts its resistors are built of and
// whatever their stress and packages add to the labels; every text lies within the drawing, and
// under the title stand the built pad's attenuation and return losses.
TEST(CalcSvg, NoTwoTextsMeetAndTheFiguresStandUnderTheTitle) {
    const std::vector<std::vector<std::string>> pads = {
        {"pad", "pi", "--impedance=50", "--attenuation=20", "--source-power=10"},
        {"pad", "tee", "--source=50", "--load=75", "--attenuation=10", "--package=auto", "--ambient=60"},
        {"pad", "balanced", "--source=600", "--load=150", "--minimum-loss", "--stress", "--tolerance=1"},
        {"pad", "bridged-tee", "--impedance=50", "--attenuation=20", "--package=1206", "--source-power=5"},
        {"pad", "h-pad", "--source=600", "--load=150", "--attenuation=20", "--package=auto", "--tolerance=5"},
        {"pad", "l-pad", "--source=75", "--load=50", "--source-power=2"},
        {"splitter", "--impedance=50", "--ways=4", "--package=0805", "--source-power=3"},
        {"pad", "pi", "--impedance=50", "--attenuation=40", "--shunt-capacitance=0.3p", "--from-frequency=1M",
         "--to-frequency=3G", "--points=60"},
    };
    const std::vector<std::vector<std::string>> builds = {
        {}, {"--series=E24", "--pair"}, {"--series=E12", "--parts=3"}, {"--series=E6", "--parts=4"}};
    for (const auto& pad : pads)
        for (const auto& build : builds) {
            std::vector<std::string> arguments = pad;
            arguments.insert(arguments.end(), build.begin(), build.end());
            std::string line;
            for (const std::string& argument : arguments) line += argument + " ";
            SCOPED_TRACE(line);
            const CalcRun svg = runCalcCommand(withFormat(arguments, "svg")), text = runCalcCommand(arguments);
            ASSERT_EQ(svg.status, 0) << svg.err;
            checkRenders(svg.out);
            std::smatch root;
            ASSERT_TRUE(std::regex_search(svg.out, root, std::regex("<svg [^>]*>")));
            const double width = attribute(root[0], "width"), height = attribute(root[0], "height");
            const std::vector<DrawnText> texts = drawnTexts(svg.out);
            ASSERT_GE(texts.size(), 8u);
            for (size_t i = 0; i < texts.size(); ++i) {
                const DrawnText& a = texts[i];
                EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= width && a.bottom <= height) << a.content;
                for (size_t j = i + 1; j < texts.size(); ++j) {
                    const DrawnText& b = texts[j];
                    EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                        << '"' << a.content << "\" meets \"" << b.content << '"';
                }
            }
            ASSERT_GE(texts.size(), 2u);
            EXPECT_EQ(texts[1].kind, "figures");
            const std::vector<std::string> figures = builtFigures(text);
            ASSERT_EQ(figures.size(), 3u) << text.out;
            const std::string expected =
                std::string(arguments[0] == "splitter" ? "Loss to each output " : "Attenuation ") + figures[0] +
                ", input return loss " + figures[1] + ", output return loss " + figures[2];
            EXPECT_EQ(texts[1].content, expected);
        }
}

}  // namespace
