// SPICE netlist lines shared by the pad circuits.
#include "calc/netlist.h"

#include "calc/padOutput.h"

namespace calc {

void Netlist::resistor(const std::string& name, const std::string& from, const std::string& to, long double ohms) {
    out += name + suffix + ' ' + from + ' ' + to + ' ';
    appendNumber(static_cast<double>(ohms), out);
    out += '\n';
}

void Netlist::capacitor(const std::string& name, const std::string& from, const std::string& to, double farads) {
    out += name + suffix + ' ' + from + ' ' + to + ' ';
    appendNumber(farads, out);
    out += '\n';
}

void Netlist::part(const std::string& name, const std::string& from, const std::string& to, double ohms,
                   const engine::Strays& own) {
    const bool lead = own.leadHenries > 0;
    const std::string end = lead ? node(name + "_lead") : to;
    resistor(name, from, end, ohms);
    if (lead) {
        out += 'L' + name + suffix + ' ' + end + ' ' + to + ' ';
        appendNumber(own.leadHenries, out);
        out += '\n';
    }
    if (own.shuntFarads > 0) capacitor('C' + name, from, to, own.shuntFarads);
}

void Netlist::padResistor(const std::string& name, const std::string& from, const std::string& to,
                          const RealisedResistor& part) {
    const bool lead = strays.leadHenries > 0;
    const std::string end = lead ? node(name + "_lead") : to;
    const std::string first = name + (part.connection == Connection::single ? "" : "A");
    const std::string second = name + "B";
    if (part.network) {
        int parts = 0, joins = 0;
        networkParts(name, *part.network, from, end, parts, joins);
    } else if (part.connection == Connection::series) {
        const std::string join = node(name + "_join1");
        resistor(first, from, join, part.first);
        resistor(second, join, end, part.second);
    } else {
        resistor(first, from, end, part.first);
        if (part.connection == Connection::parallel) resistor(second, from, end, part.second);
    }
    if (lead) {
        out += 'L' + name + suffix + ' ' + end + ' ' + to + ' ';
        appendNumber(strays.leadHenries, out);
        out += '\n';
    }
    if (strays.shuntFarads > 0) {
        out += 'C' + name + suffix + ' ' + from + ' ' + to + ' ';
        appendNumber(strays.shuntFarads, out);
        out += '\n';
    }
}

void Netlist::networkParts(const std::string& name, const engine::ResistorNetwork& network, const std::string& from,
                           const std::string& to, int& parts, int& joins) {
    switch (network.joint) {
    case engine::Joint::single: resistor(name + static_cast<char>('A' + parts++), from, to, network.ohms); return;
    case engine::Joint::parallel:
        for (const engine::ResistorNetwork& branch : network.branches)
            networkParts(name, branch, from, to, parts, joins);
        return;
    case engine::Joint::series: break;
    }
    std::string start = from;
    for (size_t k = 0; k < network.branches.size(); ++k) {
        const std::string end = k + 1 == network.branches.size() ? to : node(name + "_join" + std::to_string(++joins));
        networkParts(name, network.branches[k], start, end, parts, joins);
        start = end;
    }
}

void Netlist::source(const std::string& name, const std::string& plus, const std::string& minus, double volts) {
    out += name + suffix + ' ' + plus + ' ' + minus + " DC ";
    appendNumber(volts, out);
    if (ac) {
        out += " AC ";
        appendNumber(volts, out);
    }
    out += '\n';
}

void writeSpiceTitleLine(const std::string& what, double sourceOhms, double loadOhms, std::string& out) {
    out += "* mirdanox calc: ";
    out += what;
    out += " between ";
    appendNumber(sourceOhms, out);
    out += " ohm and ";
    appendNumber(loadOhms, out);
    out += " ohm";
}

RealisedResistor idealPart(double ohms) {
    return {Connection::single, ohms, 0, ohms};
}

void writeSpiceAnalyses(const std::optional<FrequencySweep>& sweep, std::string& out) {
    out += ".op\n";
    auto acLine = [&out](long points, double from, double to) {
        out += ".ac lin " + std::to_string(points) + ' ';
        appendNumber(from, out);
        out += ' ';
        appendNumber(to, out);
        out += '\n';
    };
    // A linear sweep of two points gives a single one in some simulators, and a decade sweep
    // whose points do not fall a whole number to the decade is respaced to end where it is
    // told: each such frequency is asked for apart.
    const std::optional<long> perDecade = sweep ? pointsPerDecade(*sweep) : std::nullopt;
    if (perDecade) {
        out += ".ac dec " + std::to_string(*perDecade) + ' ';
        appendNumber(sweep->fromHertz, out);
        out += ' ';
        appendNumber(sweep->toHertz, out);
        out += '\n';
    } else if (sweep && (sweep->points == 2 || sweep->spacing == SweepSpacing::logarithmic)) {
        for (double hertz : sweepFrequencies(*sweep)) acLine(1, hertz, hertz);
    } else if (sweep) {
        acLine(sweep->points, sweep->fromHertz, sweep->toHertz);
    }
    out += ".end\n";
}

}  // namespace calc
