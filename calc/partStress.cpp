// The stress on each part from the DC solution of the pad with every part an element of its own,
// its worst case over the corners that can hold it, and the package checks.
#include "calc/partStress.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "calc/dcVoltages.h"
#include "calc/packageTable.h"
#include "calc/stock.h"

namespace calc {

std::vector<engine::PartLoad> partLoads(const PartCircuit& circuit, const std::vector<double>& values,
                                        double sourceWatts, engine::Fault& fault) {
    const engine::Network& network = circuit.network;
    const double emf = 2 * std::sqrt(sourceWatts * network.ports[0].ohms);
    const DcVolts volts = dcVoltages(network, values, emf, fault);
    if (volts.empty()) return {};
    std::vector<engine::PartLoad> loads;
    loads.reserve(network.elements.size());
    for (const engine::NetworkElement& element : network.elements) {
        const auto across = static_cast<double>(std::fabs(volts.across(element.from, element.to)));
        engine::PartLoad load{across * across / values[element.value], across};
        // A part that carries no current, as a matched bridged Tee's output arm, is left with the
        // rounding of the node voltages.
        if (load.watts < sourceWatts * 1e-20) load = {};
        if (!std::isfinite(load.watts)) fault = engine::Fault::overflow;
        loads.push_back(load);
    }
    return loads;
}

ReportedLoads::ReportedLoads(const Report& of)
    : report(of),
      elements(of.network.elements),
      resistors(of.resistors),
      analysed(of.realised ? of.realised->values : of.values),
      lined(!of.realised ||
            (of.realised->watts.size() == of.resistors.size() && of.realised->parts.size() == analysed.size())) {}

bool ReportedLoads::of(size_t k, double& ohms, engine::PartLoad& load) const {
    if (!lined || k >= elements.size()) return false;
    const engine::NetworkElement& element = elements[k];
    if (element.value >= analysed.size()) return false;
    // Unrealised, a resistor is its designed value itself.
    ohms = analysed[element.value];
    if (report.realised) {
        const RealisedResistor& part = report.realised->parts[element.value];
        if (part.network || part.connection != Connection::single) return false;
        ohms = static_cast<double>(part.first);
        if (ohms != analysed[element.value]) return false;
    }
    // The report lists the resistors in the network's order but for the balanced pad's R4.
    const auto named = [&element](const ReportResistor& r) { return r.name == element.name; };
    const auto resistor = k < resistors.size() && named(resistors[k])
                              ? resistors.begin() + static_cast<std::ptrdiff_t>(k)
                              : std::find_if(resistors.begin(), resistors.end(), named);
    if (resistor == resistors.end() || resistor->value != element.value) return false;
    const size_t place = static_cast<size_t>(resistor - resistors.begin());
    const double watts = report.realised ? report.realised->watts[place] : resistor->watts;
    if (!std::isfinite(watts)) return false;  // the circuit's solution says what went wrong
    // As partLoads leaves a part that carries no current.
    load = watts >= report.sourceWatts * 1e-20 ? engine::PartLoad{watts, std::sqrt(watts * ohms)} : engine::PartLoad{};
    return true;
}

namespace {

// The parts and loads of reportedPartLoads, each the figures of one part; false, and none, where
// a resistor is of several parts.
bool reportedFigures(const Report& report, std::vector<PartFigures>& figures) {
    figures.clear();
    const std::vector<engine::NetworkElement>& elements = report.network.elements;
    const ReportedLoads reported(report);
    figures.reserve(elements.size());
    for (size_t k = 0; k < elements.size(); ++k) {
        PartFigures& part = figures.emplace_back();
        if (!reported.of(k, part.part.ohms, part.load)) {
            figures.clear();
            return false;
        }
        part.part.name = elements[k].name;
        part.part.element = k;
    }
    return true;
}

}  // namespace

bool reportedPartLoads(const Report& report, std::vector<BuiltPart>& parts, std::vector<engine::PartLoad>& loads) {
    parts.clear();
    loads.clear();
    std::vector<PartFigures> figures;
    if (!reportedFigures(report, figures)) return false;
    for (const PartFigures& part : figures) {
        parts.push_back(part.part);
        loads.push_back(part.load);
    }
    return true;
}

std::vector<engine::PartLoad> worstPartLoads(const PartCircuit& circuit, double sourceWatts, double percent,
                                             engine::Fault& fault) {
    const double low = 1 - percent / 100, high = 1 + percent / 100;
    const std::vector<engine::NetworkElement>& parts = circuit.network.elements;
    // The values as built lie within the range too.
    std::vector<engine::PartLoad> worst = partLoads(circuit, circuit.values, sourceWatts, fault);
    if (worst.empty()) return {};
    size_t resistors = 0;
    for (const BuiltPart& part : circuit.parts) resistors = std::max(resistors, part.element + 1);
    for (size_t resistor = 0; resistor < resistors; ++resistor) {
        // Each part of this resistor varies alone; every other resistor with its tolerance group,
        // the resistor's own group apart from it.
        std::vector<std::vector<size_t>> bits;
        std::map<size_t, size_t> groupBit;
        for (size_t k = 0; k < parts.size(); ++k) {
            if (circuit.parts[k].element == resistor) {
                bits.push_back({k});
                continue;
            }
            const auto [at, added] = groupBit.emplace(parts[k].toleranceGroup, 0);
            if (added) {
                at->second = bits.size();
                bits.emplace_back();
            }
            bits[at->second].push_back(k);
        }
        for (size_t corner = 0; corner < size_t{1} << bits.size(); ++corner) {
            std::vector<double> values = circuit.values;
            for (size_t bit = 0; bit < bits.size(); ++bit)
                for (size_t k : bits[bit]) values[k] *= (corner >> bit & 1) != 0 ? high : low;
            const std::vector<engine::PartLoad> loads = partLoads(circuit, values, sourceWatts, fault);
            if (loads.empty()) return {};
            for (size_t k = 0; k < parts.size(); ++k)
                if (circuit.parts[k].element == resistor) {
                    worst[k].watts = std::max(worst[k].watts, loads[k].watts);
                    worst[k].volts = std::max(worst[k].volts, loads[k].volts);
                }
        }
    }
    return worst;
}

std::vector<HotPart> hotParts(const PartCircuit& circuit, const std::vector<engine::PartLoad>& loads,
                              const std::vector<const engine::ResistorPackage*>& packages, double ambientC,
                              std::optional<double> tcrPpmPerK) {
    std::vector<HotPart> hot;
    for (size_t k = 0; k < circuit.parts.size(); ++k) {
        const engine::ResistorPackage& package = *packages[k];
        HotPart part;
        part.riseK = loads[k].watts * package.kelvinPerWatt;
        part.filmC = ambientC + part.riseK;
        part.tcrPpmPerK = tcrPpmPerK.value_or(package.tcrPpmPerK);
        const double shift = part.tcrPpmPerK * 1e-6 * (part.filmC - tcrReferenceC);
        part.ohmsPositive = circuit.values[k] * (1 + shift);
        part.ohmsNegative = circuit.values[k] * (1 - shift);
        hot.push_back(part);
    }
    return hot;
}

HotPad hotPad(const PartCircuit& circuit, const std::vector<double>& ohms, engine::Fault& fault) {
    // Two solutions, each with an EMF of 2 V behind one port's impedance, give the reflection
    // there (the port's voltage less 1) and, from the input, the wave reaching the output.
    const engine::Network& network = circuit.network;
    const DcVolts fromInput = dcVoltages(network, ohms, 2, fault, 0);
    const DcVolts fromOutput = dcVoltages(network, ohms, 2, fault, 1);
    if (fromInput.empty() || fromOutput.empty()) return {};
    auto portVolts = [&network](const DcVolts& volts, size_t port) {
        return volts.across(network.ports[port].positive, network.ports[port].negative);
    };
    auto returnLoss = [](long double reflection) {
        return -20 * std::log10(std::max(static_cast<double>(std::fabs(reflection)), 1e-18));
    };
    const long double ratio = static_cast<long double>(network.ports[0].ohms) / network.ports[1].ohms;
    const long double output = portVolts(fromInput, 1);
    const long double through = output * output * ratio;
    HotPad pad;
    pad.attenuationDb = static_cast<double>(-10 * std::log10(through));
    pad.inputReturnLossDb = returnLoss(portVolts(fromInput, 0) - 1.0L);
    pad.outputReturnLossDb = returnLoss(portVolts(fromOutput, 1) - 1.0L);
    if (!std::isfinite(pad.attenuationDb) && fault == engine::Fault::none) fault = engine::Fault::divideByZero;
    return pad;
}

namespace {

// Each part hot at full power, and the pad solved again with every part's drift one way and
// then the other.
void addHotFigures(const PartCircuit& circuit, const std::vector<engine::PartLoad>& loads,
                   const std::vector<const engine::ResistorPackage*>& checkedIn, const PartRequest& request,
                   PartReport& result) {
    result.tcrPpmPerK = request.tcrPpmPerK;
    // A part built as several of the largest package shares its power among them, and their
    // resistance moves as each one's does.
    std::vector<engine::PartLoad> shared = loads;
    for (size_t k = 0; k < shared.size(); ++k)
        if (const std::optional<engine::PackageChoice>& choice = result.parts[k].choice;
            choice && !choice->package && choice->count > 0)
            shared[k].watts /= choice->count;
    const std::vector<HotPart> hot = hotParts(circuit, shared, checkedIn, request.ambientC, request.tcrPpmPerK);
    std::vector<double> positive, negative;
    for (size_t k = 0; k < hot.size(); ++k) {
        result.parts[k].hot = hot[k];
        positive.push_back(hot[k].ohmsPositive);
        negative.push_back(hot[k].ohmsNegative);
    }
    result.hotPositive = hotPad(circuit, positive, result.fault);
    result.hotNegative = hotPad(circuit, negative, result.fault);
}

}  // namespace

std::vector<const engine::ResistorPackage*> stockedPackages(const Stock& stock, const std::vector<double>& ohms,
                                                            const std::vector<engine::PartLoad>& loads,
                                                            const std::vector<engine::ResistorPackage>& packages,
                                                            double ambientC) {
    std::vector<const engine::ResistorPackage*> chosen(ohms.size(), nullptr);
    for (size_t value = 0; value < stock.values.size(); ++value) {
        std::vector<std::pair<const engine::ResistorPackage*, long>> rows;
        for (const StockRow& row : stock.rows)
            if (row.ohms == stock.values[value]) {
                const std::optional<size_t> package = findPackage(packages, row.package);
                rows.emplace_back(package ? &packages[*package] : nullptr, row.count);
            }
        std::stable_sort(rows.begin(), rows.end(), [ambientC](const auto& a, const auto& b) {
            if (a.first == nullptr || b.first == nullptr) return b.first == nullptr && a.first != nullptr;
            return engine::deratedWatts(*a.first, ambientC) > engine::deratedWatts(*b.first, ambientC);
        });
        std::vector<size_t> users;
        for (size_t k = 0; k < ohms.size(); ++k)
            if (ohms[k] == stock.values[value]) users.push_back(k);
        std::stable_sort(users.begin(), users.end(),
                         [&loads](size_t a, size_t b) { return loads[a].watts > loads[b].watts; });
        size_t row = 0;
        long taken = 0;
        for (size_t k : users) {
            while (row < rows.size() && taken == rows[row].second) {
                ++row;
                taken = 0;
            }
            if (row == rows.size()) break;
            chosen[k] = rows[row].first;
            ++taken;
        }
    }
    return chosen;
}

namespace {

// Each part's figures from the circuit of every part, and their worst within the tolerance;
// false, with the fault in `result`, where the circuit has no solution.
bool solvedFigures(const Report& report, const PartCircuit& circuit, PartReport& result) {
    const std::vector<engine::PartLoad> loads = partLoads(circuit, circuit.values, report.sourceWatts, result.fault);
    if (loads.empty()) return false;
    std::vector<engine::PartLoad> worst;
    if (report.tolerance) {
        result.tolerancePercent = report.tolerance->percent;
        worst = worstPartLoads(circuit, report.sourceWatts, report.tolerance->percent, result.fault);
        if (worst.empty()) return false;
    }
    result.parts.reserve(loads.size());
    for (size_t k = 0; k < loads.size(); ++k) {
        PartFigures& figures = result.parts.emplace_back();
        figures.part = circuit.parts[k];
        figures.load = loads[k];
        if (!worst.empty()) figures.worst = worst[k];
    }
    return true;
}

// Each part checked in its package: the one its row of the stock names (`stocked`, where there
// is one), the one named, or the one auto picks. The packages checked in, for the parts hot in
// them, where `hot`.
std::vector<const engine::ResistorPackage*> checkPackages(const PartRequest& request,
                                                          const std::vector<engine::ResistorPackage>& packages,
                                                          const std::vector<const engine::ResistorPackage*>& stocked,
                                                          std::vector<PartFigures>& parts) {
    const engine::ResistorPackage* named = nullptr;
    if (request.package == PackageMode::named)
        if (const std::optional<size_t> found = findPackage(packages, request.packageName)) named = &packages[*found];
    std::vector<const engine::ResistorPackage*> checkedIn;
    if (request.hot) checkedIn.reserve(parts.size());
    for (size_t k = 0; k < parts.size(); ++k) {
        PartFigures& figures = parts[k];
        const engine::ResistorPackage* package = nullptr;
        if (!stocked.empty() && stocked[k] != nullptr) {
            package = stocked[k];
            figures.stocked = true;
            figures.stockedPackage = static_cast<size_t>(package - packages.data());
        } else if (named != nullptr) {
            package = named;
        } else if (request.package == PackageMode::automatic && !packages.empty()) {
            figures.choice = engine::choosePackage(packages, figures.checkedLoad(), request.ambientC, request.margin);
            package = &packages[figures.choice->package.value_or(figures.choice->largest)];
        }
        if (package == nullptr) continue;
        figures.package = package->name;
        figures.check = engine::checkPackage(*package, figures.checkedLoad(), request.ambientC);
        if (request.hot) checkedIn.push_back(package);
    }
    return checkedIn;
}

}  // namespace

PartReport partReport(const Report& report, const PartRequest& request,
                      const std::vector<engine::ResistorPackage>& packages) {
    PartReport result;
    result.sourceWatts = report.sourceWatts;
    result.mode = request.package;
    result.packageName = request.packageName;
    result.ambientC = request.ambientC;
    result.margin = request.margin;
    // A pad of single parts has each part's figures in its report; the corners of a tolerance,
    // the drift of hot parts and a pad of networks need the circuit of every part.
    std::optional<PartCircuit> circuit;
    if (report.tolerance || !reportedFigures(report, result.parts)) {
        circuit = partCircuit(report);
        if (!solvedFigures(report, *circuit, result)) return result;
    }
    for (PartFigures& figures : result.parts) figures.resistor = report.network.elements[figures.part.element].name;
    std::vector<const engine::ResistorPackage*> stocked;
    result.fromStock = report.realised && report.realised->stock;
    if (request.package != PackageMode::none && result.fromStock) {
        std::vector<double> ohms;
        std::vector<engine::PartLoad> checkedLoads;
        for (const PartFigures& figures : result.parts) {
            ohms.push_back(figures.part.ohms);
            checkedLoads.push_back(figures.checkedLoad());
        }
        stocked = stockedPackages(*report.realised->stock, ohms, checkedLoads, packages, request.ambientC);
    }
    const std::vector<const engine::ResistorPackage*> checkedIn =
        checkPackages(request, packages, stocked, result.parts);
    if (request.hot && checkedIn.size() == result.parts.size()) {
        if (!circuit) circuit = partCircuit(report);
        std::vector<engine::PartLoad> loads;
        for (const PartFigures& figures : result.parts) loads.push_back(figures.load);
        addHotFigures(*circuit, loads, checkedIn, request, result);
    }
    return result;
}

}  // namespace calc
