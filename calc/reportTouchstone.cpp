// A report as a Touchstone file of S-parameters over its sweep (at DC without one), with the
// strays: version 1.1 when every port faces the same impedance, else 2.0 with a reference
// impedance for each port. Two ports for a pad, N + 1 for an N-way splitter (port 1 the input).
#include "calc/padOutput.h"
#include "calc/partOutput.h"
#include "calc/sParameters.h"
#include "calc/sweep.h"

namespace calc {

namespace {

void appendPair(std::complex<double> value, std::string& out) {
    out += ' ';
    appendNumber(value.real(), out);
    out += ' ';
    appendNumber(value.imag(), out);
}

// The 2-port order is S11 S21 S12 S22; more ports are written row by row, four pairs to a line.
void appendMatrix(const SMatrix& s, std::string& out) {
    if (s.size() == 2) {
        for (auto [to, from] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
            appendPair(s[static_cast<size_t>(to)][static_cast<size_t>(from)], out);
        out += '\n';
        return;
    }
    for (size_t row = 0; row < s.size(); ++row) {
        for (size_t column = 0; column < s.size(); ++column) {
            if (column > 0 && column % 4 == 0) out += "\n ";
            appendPair(s[row][column], out);
        }
        out += '\n';
    }
}

// The strays the S-parameters are of: every resistor's, or each package's.
void writeStraysComment(const PackageStrays* packaged, const engine::Strays& strays, std::string& out) {
    if (packaged == nullptr) {
        out += "! strays per resistor: ";
        appendNumber(strays.leadHenries, out);
        out += " H in series, ";
        appendNumber(strays.shuntFarads, out);
        out += " F across\n";
        return;
    }
    out += "! strays of each part from its package:\n";
    for (const engine::ResistorPackage& package : packaged->used) {
        out += "! " + package.name + ": ";
        appendNumber(package.seriesHenries.value_or(0), out);
        out += " H in series, ";
        appendNumber(package.parallelFarads.value_or(0), out);
        out += " F across, ";
        appendNumber(package.groundFarads.value_or(0), out);
        out += " F from each end to ground\n";
    }
}

}  // namespace

bool writeReportTouchstone(const Report& report, std::string& out) {
    const PackageStrays* packaged = report.packageStrays ? &*report.packageStrays : nullptr;
    const engine::Network& network = packaged != nullptr ? packaged->circuit.network : report.network;
    const size_t ports = network.ports.size();
    bool sameImpedances = true;
    for (const engine::NetworkPort& port : network.ports)
        sameImpedances = sameImpedances && port.ohms == network.ports[0].ohms;
    const std::vector<double> frequencies = report.sweep ? sweepFrequencies(*report.sweep) : std::vector<double>{0};
    const engine::Strays strays = report.sweep ? report.sweep->strays : engine::Strays{};

    out += "! mirdanox calc: ";
    out += networkPadName(report.type);
    if (report.realised) out += " built from " + builtFromText(*report.realised);
    out += ", designed for ";
    appendNumber(report.attenuationDb, out);
    out += " dB\n";
    writeStraysComment(packaged, strays, out);
    // With networks allowed, the parts of each resistor, in ohms.
    if (report.realised && report.realised->networks)
        for (const ReportResistor& resistor : report.resistors) {
            out += "! " + resistor.name + ": ";
            out += engine::networkFormula(networkOf(report.realised->parts[resistor.value]), [](double ohms) {
                std::string number;
                appendNumber(ohms, number);
                return number;
            });
            out += " ohm\n";
        }
    if (report.stress) writePartComments(*report.stress, out);
    if (!sameImpedances) out += "[Version] 2.0\n";
    out += "# Hz S RI R ";
    appendNumber(network.ports[0].ohms, out);
    out += '\n';
    if (!sameImpedances) {
        out += "[Number of Ports] " + std::to_string(ports) + "\n";
        if (ports == 2) out += "[Two-Port Data Order] 21_12\n";
        out += "[Number of Frequencies] " + std::to_string(frequencies.size()) + "\n";
        // The impedances on a line of their own, as the format allows, where some readers take
        // them more reliably than after the keyword.
        out += "[Reference]\n";
        for (size_t k = 0; k < ports; ++k) {
            if (k > 0) out += ' ';
            appendNumber(network.ports[k].ohms, out);
        }
        out += "\n[Network Data]\n";
    }
    const std::vector<double> values = packaged != nullptr ? packaged->circuit.values : builtValues(report);
    for (double hertz : frequencies) {
        engine::Fault fault = engine::Fault::none;
        const SMatrix s = sParameters(network, values, hertz, strays, fault);
        if (fault != engine::Fault::none || s.empty()) return false;
        appendNumber(hertz, out);
        appendMatrix(s, out);
    }
    if (!sameImpedances) out += "[End]\n";
    return true;
}

}  // namespace calc
