// The parts of a pad written out: their stress, and how each fares in its package.
#include "calc/partOutput.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "calc/calcValue.h"
#include "calc/padOutput.h"
#include "calc/textLines.h"
#include "engine/formatValue.h"

namespace calc {

namespace {

namespace unit = engine::unit;

std::string temperatureText(double celsius) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f °C", celsius);
    return text;
}

std::string marginText(double margin) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", margin);
    return text;
}

// What the part exceeds in its package, and by how much.
std::string excessText(const engine::PackageCheck& check) {
    std::string text;
    auto add = [&text](const char* what, const std::string& amount) {
        text += text.empty() ? "exceeds " : ", ";
        text += std::string(what) + " by " + amount;
    };
    if (check.wattsOver > 0) add("power", shownValue(check.wattsOver, unit::watt));
    if (check.voltsOver > 0) add("voltage", shownValue(check.voltsOver, unit::volt));
    if (check.filmOverC > 0) add("film", temperatureText(check.filmOverC));
    return text;
}

// How many of the largest package would carry a part none carries alone.
std::string combinedText(const PartFigures& figures) {
    const engine::PackageChoice& choice = *figures.choice;
    if (choice.count == 0) return "none; no number of " + figures.package + " carries it";
    return "none; " + std::to_string(choice.count) + " of " + figures.package + " in " +
           (choice.series ? "series" : "parallel");
}

std::string verdictText(const PartFigures& figures) {
    if (figures.stocked)
        return figures.package + " of the stock: " + (figures.check->passes() ? "passes" : excessText(*figures.check));
    if (figures.choice) return figures.choice->package ? figures.package : combinedText(figures);
    return figures.check->passes() ? "passes" : excessText(*figures.check);
}

bool anyStocked(const PartReport& report) {
    return std::any_of(report.parts.begin(), report.parts.end(), [](const PartFigures& f) { return f.stocked; });
}

std::string headingOf(const PartReport& report) {
    std::string heading = "Stress on each part, from a source of " + shownValue(report.sourceWatts, unit::watt);
    if (report.tolerancePercent) {
        char within[48];
        std::snprintf(within, sizeof within, ", and at worst within %g %%", *report.tolerancePercent);
        heading += within;
    }
    switch (report.mode) {
    case PackageMode::named: heading += "; in " + report.packageName + " at " + temperatureText(report.ambientC); break;
    case PackageMode::automatic:
        heading += "; in the first package rated at " + marginText(report.margin) +
                   " times its power and voltage, at " + temperatureText(report.ambientC);
        break;
    case PackageMode::none: break;
    }
    if (anyStocked(report)) heading += "; where the stock names a package, in that";
    return heading + "\n";
}

std::string joinedNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

const char* arrangementName(const engine::PackageChoice& choice) {
    if (choice.package) return "single";
    return choice.series ? "series" : "parallel";
}

std::string tcrText(double ppm) {
    char text[32];
    std::snprintf(text, sizeof text, "±%g ppm/K", ppm);
    return text;
}

// The parts hot at full power, and the pad with all of them drifting up and all down.
void writeHotText(const PartReport& report, std::string& out) {
    out += "Hot at full power, each part from its value at " + temperatureText(tcrReferenceC) + " at " +
           (report.tcrPpmPerK ? tcrText(*report.tcrPpmPerK) : std::string("its package's coefficient")) + "\n";
    line("", "   Value        Rise        Film          TCR     At +TCR     At -TCR", out);
    for (const PartFigures& figures : report.parts) {
        const HotPart& hot = *figures.hot;
        char temperatures[64], tcr[32];
        std::snprintf(temperatures, sizeof temperatures, "%9.1f K  %7.1f °C", hot.riseK, hot.filmC);
        std::snprintf(tcr, sizeof tcr, "%12s", tcrText(hot.tcrPpmPerK).c_str());
        line(figures.part.name.c_str(),
             cell(figures.part.ohms, unit::ohm) + " " + temperatures + " " + tcr + "  " +
                 cell(hot.ohmsPositive, unit::ohm) + "   " + cell(hot.ohmsNegative, unit::ohm),
             out);
    }
    auto pad = [&out](const char* label, const HotPad& hot) {
        line(label,
             cell(hot.attenuationDb, unit::decibel) + "  input RL " + cell(hot.inputReturnLossDb, unit::decibel) +
                 "  output RL " + cell(hot.outputReturnLossDb, unit::decibel),
             out);
    };
    pad("Hot pad at +TCR", *report.hotPositive);
    pad("Hot pad at -TCR", *report.hotNegative);
}

void addHotPadTree(const char* name, const HotPad& hot, TreeValue& tree) {
    TreeValue& pad = tree.add(name, TreeValue{});
    pad.add("attenuation_db", hot.attenuationDb);
    pad.add("input_return_loss_db", hot.inputReturnLossDb);
    pad.add("output_return_loss_db", hot.outputReturnLossDb);
}

}  // namespace

void writePartsText(const PartReport& report, std::string& out) {
    out += headingOf(report);
    std::string columns = "   Value       Power     Voltage";
    if (report.tolerancePercent) columns += "   Worst power  Worst voltage";
    if (report.mode != PackageMode::none)
        columns += "     Film   " + std::string(report.mode == PackageMode::automatic ? "Package" : "Check");
    line("", columns, out);
    for (const PartFigures& figures : report.parts) {
        std::string cells = cell(figures.part.ohms, unit::ohm) + "  " + cell(figures.load.watts, unit::watt) + "  " +
                            cell(figures.load.volts, unit::volt);
        if (figures.worst)
            cells +=
                "     " + cell(figures.worst->watts, unit::watt) + "      " + cell(figures.worst->volts, unit::volt);
        if (figures.check) {
            char film[32];
            std::snprintf(film, sizeof film, "%7.1f °C", figures.check->filmC);
            cells += std::string("  ") + film + "   " + verdictText(figures);
        }
        line(figures.part.name.c_str(), cells, out);
    }
    if (report.mode == PackageMode::none) return;
    const std::vector<std::string> failing = report.failing();
    if (report.mode == PackageMode::named && anyStocked(report))
        out += failing.empty() ? "Every part passes in its package\n"
                               : "Failing in their packages: " + joinedNames(failing) + "\n";
    else if (report.mode == PackageMode::named)
        out += failing.empty() ? "Every part passes in " + report.packageName + "\n"
                               : "Failing in " + report.packageName + ": " + joinedNames(failing) + "\n";
    else
        out += failing.empty() ? "A package of the table carries every part\n"
                               : "No package of the table carries alone: " + joinedNames(failing) + "\n";
    if (report.hotPositive && report.hotNegative) writeHotText(report, out);
}

namespace {

std::string verdictHeading(const PartRequest& request) {
    return request.package == PackageMode::named ? "In " + request.packageName : std::string("Package");
}

// Characters as the terminal shows them: UTF-8 continuation bytes take no place.
size_t shownLength(std::string_view text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The cell padded with blanks to `width`, where a column follows it.
std::string padded(std::string cell, size_t width) {
    const size_t length = shownLength(cell);
    if (length < width) cell.append(width - length, ' ');
    return cell;
}

void appendPadded(std::string_view cell, size_t width, std::string& out) {
    out += cell;
    if (width == 0) return;
    const size_t length = shownLength(cell);
    if (length < width) out.append(width - length, ' ');
}

}  // namespace

size_t partTableVerdictWidth(const PartRequest& request, const std::vector<engine::ResistorPackage>& packages) {
    size_t width = shownLength(verdictHeading(request));
    if (request.package == PackageMode::named) width = std::max(width, std::string("99 fail").size());
    if (request.package == PackageMode::automatic) {
        width = std::max(width, std::string("none").size());
        for (const engine::ResistorPackage& package : packages) width = std::max(width, shownLength(package.name));
    }
    return width;
}

std::string partTableHeading(const PartRequest& request, size_t verdictWidth) {
    std::string heading = "   Most power";
    if (request.package != PackageMode::none) heading += "   " + padded(verdictHeading(request), verdictWidth);
    return heading;
}

PartTableCells partTableCells(const PartReport& report) {
    PartTableCells cells;
    cells.mode = report.mode;
    for (const PartFigures& figures : report.parts) cells.mostWatts = std::max(cells.mostWatts, figures.load.watts);
    cells.failing = report.failingCount();
    if (report.mode != PackageMode::automatic || cells.failing != 0) return cells;
    // The package the most demanding part takes: the last of the table's order among those chosen.
    size_t latest = 0;
    for (const PartFigures& figures : report.parts) {
        const std::optional<size_t> place = figures.choice ? figures.choice->package : figures.stockedPackage;
        if (place && *place >= latest) {
            latest = *place;
            cells.largest = &figures.package;
        }
    }
    return cells;
}

void appendPartTableCells(const PartTableCells& cells, size_t verdictWidth, std::string& out) {
    using namespace std::string_view_literals;
    out += "    "sv;
    out += cell(cells.mostWatts, unit::watt);
    // The package's cell with the blanks before it, padded as the cell would be.
    const size_t width = verdictWidth == 0 ? 0 : verdictWidth + 3;
    if (cells.mode == PackageMode::named) {
        if (cells.failing == 0)
            appendPadded("   pass"sv, width, out);
        else
            appendPadded("   " + std::to_string(cells.failing) + " fail", width, out);
    }
    if (cells.mode == PackageMode::automatic) {
        out += "   "sv;
        appendPadded(cells.largest != nullptr ? std::string_view(*cells.largest) : "none"sv, verdictWidth, out);
    }
}

void addPartTrees(const PartReport& report, TreeValue& tree) {
    TreeValue& list = tree.add("stress", listValue());
    for (const PartFigures& figures : report.parts) {
        TreeValue part;
        part.add("part", figures.part.name);
        part.add("resistor", figures.resistor);
        part.add("ohms", figures.part.ohms);
        part.add("dissipation_w", figures.load.watts);
        part.add("volts", figures.load.volts);
        if (figures.worst) {
            part.add("dissipation_w_max", figures.worst->watts);
            part.add("volts_max", figures.worst->volts);
        }
        if (figures.check) {
            const engine::PackageCheck& check = *figures.check;
            TreeValue& package = part.add("package", TreeValue{});
            package.add("name", figures.package);
            if (report.fromStock) package.add("from_stock", booleanValue(figures.stocked));
            package.add("rated_w", check.ratedWatts);
            package.add("limiting_v", check.limitVolts);
            package.add("film_c", check.filmC);
            package.add("film_max_c", check.filmMaxC);
            package.add("passes", booleanValue(check.passes()));
            package.add("excess_w", check.wattsOver);
            package.add("excess_v", check.voltsOver);
            package.add("excess_c", check.filmOverC);
            if (figures.choice) {
                package.add("count", figures.choice->package ? 1 : figures.choice->count);
                package.add("arrangement", std::string(arrangementName(*figures.choice)));
            }
        }
        if (figures.hot) {
            const HotPart& hot = *figures.hot;
            TreeValue& heat = part.add("hot", TreeValue{});
            heat.add("rise_k", hot.riseK);
            heat.add("film_c", hot.filmC);
            heat.add("tcr_ppm_per_k", hot.tcrPpmPerK);
            heat.add("ohms_tcr_positive", hot.ohmsPositive);
            heat.add("ohms_tcr_negative", hot.ohmsNegative);
        }
        list.items.push_back(std::move(part));
    }
    if (report.mode == PackageMode::none) return;
    TreeValue& check = tree.add("package_check", TreeValue{});
    check.add("package", report.mode == PackageMode::automatic ? std::string("auto") : report.packageName);
    check.add("ambient_c", report.ambientC);
    if (report.mode == PackageMode::automatic) check.add("margin", report.margin);
    const std::vector<std::string> failing = report.failing();
    check.add("passes", booleanValue(failing.empty()));
    TreeValue& names = check.add("failing_parts", listValue());
    for (const std::string& name : failing) names.items.push_back(wordValue(name));
    if (!report.hotPositive || !report.hotNegative) return;
    TreeValue& hot = tree.add("hot", TreeValue{});
    hot.add("reference_c", tcrReferenceC);
    if (report.tcrPpmPerK) hot.add("tcr_ppm_per_k", *report.tcrPpmPerK);
    addHotPadTree("tcr_positive", *report.hotPositive, hot);
    addHotPadTree("tcr_negative", *report.hotNegative, hot);
}

std::vector<std::string> partLabelLines(const PartReport& report, const std::string& resistor) {
    std::vector<std::string> lines;
    for (const PartFigures& figures : report.parts) {
        if (figures.resistor != resistor) continue;
        // A resistor of one part is named once, above.
        std::string text = figures.part.name == resistor ? std::string() : figures.part.name + " ";
        text += shownValue(figures.load.watts, unit::watt) + " " + shownValue(figures.load.volts, unit::volt);
        if (figures.choice)
            text += " " + (figures.choice->package ? figures.package : std::string("none"));
        else if (figures.check)
            text += (figures.stocked ? " " + figures.package : std::string()) +
                    (figures.check->passes() ? " passes" : " fails");
        lines.push_back(text);
    }
    return lines;
}

void writePartComments(const PartReport& report, std::string& out) {
    out += "! stress on each part from a source of ";
    appendNumber(report.sourceWatts, out);
    out += " W\n";
    for (const PartFigures& figures : report.parts) {
        out += "! " + figures.part.name + " of " + figures.resistor + ": ";
        appendNumber(figures.part.ohms, out);
        out += " ohm, ";
        appendNumber(figures.load.watts, out);
        out += " W, ";
        appendNumber(figures.load.volts, out);
        out += " V";
        if (figures.worst) {
            out += ", at worst ";
            appendNumber(figures.worst->watts, out);
            out += " W, ";
            appendNumber(figures.worst->volts, out);
            out += " V";
        }
        if (figures.choice)
            out += "; " + (figures.choice->package ? "in " + figures.package : combinedText(figures));
        else if (figures.check)
            out += "; " + figures.package + (figures.passes() ? " passes" : " fails");
        out += '\n';
    }
}

}  // namespace calc
