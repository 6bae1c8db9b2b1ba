// The printed figures of extreme designs (high attenuation between very unequal impedances)
// against an exact solution of the printed circuit: the SPICE netlist calc writes, solved here by
// modified nodal analysis in quadruple precision, gives every dissipation, the load level, both
// port impedances and their reflection, which the CSV figures must meet to their last digits.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/calcRun.h"

namespace {

using Quad = __float128;

// Works by sign alone, so no digit is lost to a library function of a narrower type.
Quad magnitude(Quad x) {
    return x < 0 ? -x : x;
}

// One two-terminal element between the nodes a and b, named as in the netlist. Resistors and
// voltage sources share the type; the list in Circuit that holds a part tells which it is.
struct Part {
    std::string name, a, b;
    double value = 0;  // ohms, or the source's volts
};

struct Circuit {
    std::vector<Part> resistors, sources;
};

// Names are lowered before they are compared, so the checks for "rsource" and "rload" don't depend
// on the netlist's case. The cast to unsigned char is needed because std::tolower is undefined for
// negative values.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Only lines that start with R or V are read, by their first letter; directives and other elements
// are skipped. The circuit is thus purely resistive, which is all the operating point needs.
Circuit parseNetlist(const std::string& netlist) {
    Circuit circuit;
    std::istringstream lines(netlist);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        Part part;
        std::string dc;
        if (line.starts_with("R")) {
            words >> part.name >> part.a >> part.b >> part.value;
            circuit.resistors.push_back(part);
        } else if (line.starts_with("V")) {
            // A source line has the word DC between its nodes and its volts, as in "VSOURCE
            // source_emf 0 DC 14.1421356237", so that word is read into dc and dropped.
            words >> part.name >> part.a >> part.b >> dc >> part.value;
            circuit.sources.push_back(part);
        }
    }
    return circuit;
}

// Node voltages of the circuit's operating point, by modified nodal analysis in quadruple
// precision (one unknown for each node but "0" and for each source's current).
std::map<std::string, Quad> operatingPoint(const Circuit& circuit, const std::string& leftOut = "") {
    std::map<std::string, size_t> index;
    // Numbers the nodes 0, 1, 2 and so on in the order they are met. The reference "0" gets no
    // number, as its voltage is known.
    auto node = [&](const std::string& name) {
        if (name != "0" && !index.contains(name)) index.emplace(name, index.size());
    };
    // Nodes are collected from the resistors alone, so a source must end on nodes that a resistor
    // also touches, or index.at below throws. The resistor left out still counts here, which keeps
    // its nodes in the result for reading the open-circuit voltage.
    for (const Part& r : circuit.resistors) node(r.a), node(r.b);
    const size_t nodes = index.size(), size = nodes + circuit.sources.size();
    // The extra last column holds the right-hand side, so elimination carries it along with the
    // matrix.
    std::vector<std::vector<Quad>> m(size, std::vector<Quad>(size + 1, 0));
    // For the reference this returns size, which is no valid row; the tests against size below
    // then skip its entries.
    auto row = [&](const std::string& name) { return name == "0" ? size : index.at(name); };
    for (const Part& r : circuit.resistors) {
        // The name in leftOut must already be in lower case. The default empty string matches no
        // resistor, so the whole circuit is solved.
        if (lower(r.name) == leftOut) continue;
        const Quad g = 1 / static_cast<Quad>(r.value);
        const size_t a = row(r.a), b = row(r.b);
        if (a < size) m[a][a] += g;
        if (b < size) m[b][b] += g;
        // A resistor adds its conductance to both diagonals and takes it from the two cross terms:
        // 50 ohms gives +0.02 twice and -0.02 twice. One that ends on the reference leaves only
        // its one diagonal term.
        if (a < size && b < size) m[a][b] -= g, m[b][a] -= g;
    }
    for (size_t k = 0; k < circuit.sources.size(); ++k) {
        // Unknown j is the source's current. Its column enters that current in the balance of
        // nodes a and b, and its row states that the voltage from a to b equals the source's
        // volts.
        const size_t a = row(circuit.sources[k].a), b = row(circuit.sources[k].b), j = nodes + k;
        if (a < size) m[a][j] += 1, m[j][a] += 1;
        if (b < size) m[b][j] -= 1, m[j][b] -= 1;
        m[j][size] = circuit.sources[k].value;
    }
    for (size_t col = 0; col < size; ++col) {
        size_t pivot = col;
        // Choosing the largest pivot is required, not just more accurate: a source's row starts
        // with zero on the diagonal, and dividing by it would fail.
        for (size_t r = col + 1; r < size; ++r)
            if (magnitude(m[r][col]) > magnitude(m[pivot][col])) pivot = r;
        std::swap(m[col], m[pivot]);
        // Rows above the pivot are cleared as well as those below, so in the end only the diagonal
        // is left and each unknown is one division, with no back substitution.
        for (size_t r = 0; r < size; ++r) {
            if (r == col || m[r][col] == 0) continue;
            const Quad factor = m[r][col] / m[col][col];
            for (size_t k = col; k <= size; ++k) m[r][k] -= factor * m[col][k];
        }
    }
    // The reference is entered as 0 V, so callers can look up either end of any part without a
    // special case.
    std::map<std::string, Quad> volts{{"0", 0}};
    for (const auto& [name, k] : index) volts[name] = m[k][size] / m[k][k];
    return volts;
}

// The exact figures of a circuit, as calc names them.
std::map<std::string, double> exactFigures(const Circuit& circuit) {
    std::map<std::string, Part> named;
    for (const Part& r : circuit.resistors) named[lower(r.name)] = r;
    // The load of the (first) output.
    const Part& load = named.contains("rload") ? named.at("rload") : named.at("rload1");
    // The input between the source resistor's far end (or the two halves' far ends) and the reference.
    const bool split = named.contains("rsource_p");
    const Part& source = split ? named.at("rsource_p") : named.at("rsource");
    const std::string inP = source.b, inN = split ? named.at("rsource_n").b : "0";
    // A balanced circuit has half the source resistance in each leg, so the full source impedance
    // is twice one half.
    const Quad zs = split ? 2 * static_cast<Quad>(source.value) : static_cast<Quad>(source.value);
    const Quad zl = load.value;

    std::map<std::string, Quad> v = operatingPoint(circuit);
    // The second solution, without the load, gives the open-circuit voltage from which the output
    // impedance is found.
    const std::map<std::string, Quad> open = operatingPoint(circuit, lower(load.name));
    std::map<std::string, double> figures;
    std::map<std::string, Quad> watts;
    for (const Part& r : circuit.resistors) {
        // The source and load resistors belong to the test circuit and not to the pad, so they get
        // no dissipation column.
        if (lower(r.name).starts_with("rsource") || lower(r.name).starts_with("rload")) continue;
        const Quad across = v[r.a] - v[r.b];
        // The parts of one resistor (R1a, R1b) together.
        watts[r.name.substr(0, r.name.find_first_not_of("R0123456789"))] += across * across / r.value;
    }
    for (const auto& [name, w] : watts) figures["dissipation_w_" + name] = static_cast<double>(w);
    const Quad vout = v[load.a] - v[load.b], vin = v[inP] - v[inN];
    // The current into the pad is the current through the source resistor. In a balanced circuit
    // one half is enough, as the same current returns through the other.
    const Quad iin = (v[source.a] - v[source.b]) / static_cast<Quad>(source.value);
    // The loaded voltage is open * zl / (zl + zout), solved here for zout. If 2 V open falls to 1
    // V across 50 ohms, zout is 50 * (2 / 1 - 1) = 50 ohms.
    const Quad zin = vin / iin, zout = zl * ((open.at(load.a) - open.at(load.b)) / vout - 1);
    figures["load_w"] = static_cast<double>(vout * vout / zl);
    figures["load_v"] = static_cast<double>(magnitude(vout));
    figures["input_impedance_ohms"] = static_cast<double>(zin);
    figures["output_impedance_ohms"] = static_cast<double>(zout);
    // For a good match zin and zs agree in nearly all their digits, so the difference is taken in
    // quadruple precision and narrowed only afterwards. An input of 75 ohms against 50 gives 25 /
    // 125 = 0.2.
    figures["input_rho"] = static_cast<double>(magnitude((zin - zs) / (zin + zs)));
    figures["output_rho"] = static_cast<double>(magnitude((zout - zl) / (zout + zl)));
    return figures;
}

std::map<std::string, double> exactFigures(const std::string& netlist) {
    return exactFigures(parseNetlist(netlist));
}

// How far the reflection at `port` may move within the printing of the resistors: each printed
// with 12 significant digits stands for any value within half a unit of its last one.
double rhoWithinPrinting(const std::string& netlist, const std::string& port) {
    const Circuit printed = parseNetlist(netlist);
    const double rho = exactFigures(printed).at(port + "_rho");
    double spread = 0;
    for (size_t k = 0; k < printed.resistors.size(); ++k) {
        // Source and load are whole or half-ohm figures that print exactly, so they add no
        // uncertainty.
        if (lower(printed.resistors[k].name).starts_with("rsource") ||
            lower(printed.resistors[k].name).starts_with("rload"))
            continue;
        Circuit nudged = printed;
        double& ohms = nudged.resistors[k].value;
        // For 450 ohms the floor of log10 is 2, so the twelfth digit is worth 10^(2 - 11) = 1e-9
        // and the step is 5e-10 ohms.
        ohms += 0.5 * std::pow(10.0, std::floor(std::log10(ohms)) - 11);
        // The moves are added without their signs, as if all the roundings pushed the reflection
        // the same way.
        spread += std::fabs(exactFigures(nudged).at(port + "_rho") - rho);
    }
    return spread;
}

// The tests below pick designs by position (0, 1, 3, 6 and 9), so new ones belong at the end. At
// 126 dB a source of 1 W leaves about 2.5e-13 W in the load, where small errors of subtraction
// would show.
const std::vector<std::vector<std::string>> extremeDesigns = {
    {"pad", "h-pad", "--source=10000", "--load=1", "--attenuation=126"},
    {"pad", "h-pad", "--source=1", "--load=10000", "--attenuation=126"},
    {"pad", "h-pad", "--impedance=10000", "--attenuation=126"},
    {"pad", "bridged-tee", "--impedance=10000", "--attenuation=126"},
    {"pad", "bridged-tee", "--impedance=1", "--attenuation=126"},
    {"pad", "l-pad", "--source=1", "--load=10000"},
    {"splitter", "--impedance=10000", "--ways=16"},
    {"pad", "pi", "--source=10000", "--load=1", "--attenuation=126"},
    {"pad", "tee", "--source=1", "--load=10000", "--attenuation=126"},
    {"pad", "balanced", "--source=10000", "--load=1", "--attenuation=126"},
};

std::string traceOf(const std::vector<std::string>& design) {
    std::string trace;
    for (const std::string& word : design) trace += word + " ";
    return trace;
}

TEST(CalcPrecision, ExtremeDesignsMeetTheExactSolutionOfTheirPrintedCircuit) {
    for (const auto& design : extremeDesigns) {
        SCOPED_TRACE(traceOf(design));
        const CalcRun spice = runCalcCommand(withFormat(design, "spice"));
        const CalcRun csv = runCalcCommand(withFormat(design, "csv"));
        ASSERT_EQ(spice.status, 0) << spice.err;
        ASSERT_EQ(csv.status, 0) << csv.err;
        const auto row = csvRows(csv.out).at(0);
        const std::map<std::string, double> exact = exactFigures(spice.out);
        // The exact figures carry the names of the CSV columns, so this loop also proves that each
        // column exists.
        for (const auto& [column, value] : exact) {
            SCOPED_TRACE(column);
            ASSERT_TRUE(row.contains(column));
            const double printed = std::stod(row.at(column));
            // A matched design has a reflection close to zero, where a relative margin would mean
            // nothing. It gets an absolute one, widened by what the twelve printed digits of the
            // resistors can cause.
            if (column.ends_with("_rho"))
                EXPECT_NEAR(printed, value, 1e-12 + rhoWithinPrinting(spice.out, column.substr(0, column.find('_'))));
            else if (column.starts_with("dissipation_w_"))  // an arm that carries no current shows none
                EXPECT_NEAR(printed, value, std::fabs(value) * 1e-9 + 1e-20);
            else
                EXPECT_NEAR(printed, value, std::fabs(value) * 1e-9);
        }
        // Each design is matched at both ends: the text shows it.
        const CalcRun text = runCalcCommand(design);
        // More than 200 dB means a reflection below 1e-10, so the text must not show rounding
        // noise as a mismatch.
        EXPECT_NE(text.lineStarting("  Input").find(">200.0 dB"), std::string::npos) << text.out;
        const std::string output = design[0] == "splitter" ? "  Each output" : "  Output";
        EXPECT_NE(text.lineStarting(output).find(">200.0 dB"), std::string::npos) << text.out;
    }
}

TEST(CalcPrecision, EqualArmsDissipateEquallyToTheLastPrintedDigit) {
    // Each pair names arms that are equal and carry the same current, such as the two halves of an
    // H-pad's series arm, or a splitter's output arms into equal loads.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::pair<std::string, std::string>>>> cases = {
        {extremeDesigns[0], {{"R1", "R4"}, {"R3", "R5"}}},
        {extremeDesigns[1], {{"R1", "R4"}, {"R3", "R5"}}},
        {extremeDesigns[6], {{"R1", "R2"}, {"R2", "R16"}}},
        {extremeDesigns[9], {{"R2", "R4"}}},
    };
    for (const auto& [design, pairs] : cases) {
        SCOPED_TRACE(traceOf(design));
        const CalcRun csv = runCalcCommand(withFormat(design, "csv"));
        ASSERT_EQ(csv.status, 0) << csv.err;
        const auto row = csvRows(csv.out).at(0);
        // The printed texts are compared, not numbers, so even a difference in the last digit
        // fails.
        for (const auto& [a, b] : pairs)
            EXPECT_EQ(row.at("dissipation_w_" + a), row.at("dissipation_w_" + b)) << a << " " << b;
    }
}

TEST(CalcPrecision, BuiltPadsMeetTheExactSolutionOfTheirParts) {
    // Each design is built once from single values and once with pairs allowed. The loop variable
    // is a copy, so the added options leave extremeDesigns unchanged.
    for (const std::string pair : {"", "--pair"})
        for (auto design : {extremeDesigns[0], extremeDesigns[3], extremeDesigns[6]}) {
            design.push_back("--series=E24");
            if (!pair.empty()) design.push_back(pair);
            SCOPED_TRACE(traceOf(design));
            const CalcRun spice = runCalcCommand(withFormat(design, "spice"));
            const CalcRun csv = runCalcCommand(withFormat(design, "csv"));
            ASSERT_EQ(spice.status, 0) << spice.err;
            ASSERT_EQ(csv.status, 0) << csv.err;
            const auto row = csvRows(csv.out).at(0);
            const std::map<std::string, double> exact = exactFigures(spice.out);
            // The attenuation is found from the source's power and the exact power in one load, so
            // for the splitter it is the loss to a single output.
            const double attenuation = 10 * std::log10(std::stod(row.at("source_w")) / exact.at("load_w"));
            EXPECT_NEAR(std::stod(row.at("realised_attenuation_db")), attenuation, attenuation * 1e-9);
            for (const std::string port : {"input", "output"}) {
                const double ohms = exact.at(port + "_impedance_ohms");
                // Standard values miss the ideal match, so the impedance is compared with the
                // exact one of the built circuit, not with the source or load.
                EXPECT_NEAR(std::stod(row.at("realised_" + port + "_impedance_ohms")), ohms, ohms * 1e-9);
                EXPECT_NEAR(std::stod(row.at("realised_" + port + "_rho")), exact.at(port + "_rho"),
                            1e-12 + rhoWithinPrinting(spice.out, port));
            }
        }
}

}  // namespace
