// Nodal analysis at DC: the conductance matrix factorised by Gaussian elimination with partial
// pivoting in extended precision, the solution refined against the currents of the branches.
#include "calc/dcVoltages.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace calc {

namespace {

// Each refinement gains the digits the factors hold; a few reach the rounding of the residual.
constexpr int mostRefinements = 6;

// An array of `count` items held within the object when they are few, as a pad's are, and on the
// heap otherwise: a table solves one pad a row.
template <typename Item, size_t few>
class Scratch {
public:
    Scratch(size_t count, Item fill) {
        if (count > few) heap.resize(count);
        items = count > few ? heap.data() : local.data();
        std::fill(items, items + count, fill);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    Item* data() { return items; }
    Item& operator[](size_t k) { return items[k]; }
    const Item& operator[](size_t k) const { return items[k]; }

private:
    std::array<Item, few> local;  // only the `count` first are filled, and used
    std::vector<Item> heap;
    Item* items = nullptr;
};

struct Branch {
    int a = 0, b = 0;  // either may be the reference, 0
    long double g = 0;
};

class DcSystem {
public:
    // One block holds the factors and the three vectors of currents, taken once for a solution.
    DcSystem(const engine::Network& network, const std::vector<double>& values, double emfVolts, size_t driven)
        : size(static_cast<size_t>(network.nodeCount)),
          store(size * size + 3 * size + 1, 0.0L),
          branches(network.elements.size() + network.ports.size(), Branch{}),
          order(size, 0),
          cells(store.data()),
          currents(cells + size * size),
          left(currents + size),
          correction(left + size) {
        for (const engine::NetworkElement& element : network.elements)
            branches[branchCount++] = {element.from, element.to,
                                       1.0L / static_cast<long double>(values[element.value])};
        for (const engine::NetworkPort& port : network.ports)
            branches[branchCount++] = {port.positive, port.negative, 1.0L / static_cast<long double>(port.ohms)};
        // The EMF as its Norton current.
        const engine::NetworkPort& source = network.ports[driven];
        const long double amps = static_cast<long double>(emfVolts) / static_cast<long double>(source.ohms);
        if (source.positive > 0) currents[source.positive - 1] += amps;
        if (source.negative > 0) currents[source.negative - 1] -= amps;
    }

    DcVolts solve(engine::Fault& fault) {
        if (!factorise()) {
            fault = engine::Fault::divideByZero;
            return {};
        }
        DcVolts volts;
        volts.coarse.assign(size + 1, 0.0L);
        substitute(currents, volts.coarse.data());
        volts.fine.assign(size + 1, 0.0L);
        long double lastStep = HUGE_VALL;
        for (int pass = 0; pass < mostRefinements; ++pass) {
            residual(volts);
            substitute(left, correction);
            long double step = 0;
            for (size_t k = 0; k <= size; ++k) step = std::max(step, std::fabs(correction[k]));
            if (!(step < lastStep)) break;  // at the rounding of the residual, or not converging
            for (size_t k = 1; k <= size; ++k) volts.fine[k] += correction[k];
            if (step * 2 > lastStep || step == 0) break;
            lastStep = step;
        }
        for (size_t k = 0; k < volts.coarse.size(); ++k)
            if (!std::isfinite(volts.coarse[k] + volts.fine[k])) fault = engine::Fault::overflow;
        return volts;
    }

private:
    long double& cell(size_t row, size_t col) { return cells[row * size + col]; }

    bool factorise() {
        auto at = [this](int a, int b) -> long double& {
            return cell(static_cast<size_t>(a - 1), static_cast<size_t>(b - 1));
        };
        for (size_t k = 0; k < branchCount; ++k) {
            const Branch& branch = branches[k];
            if (branch.a > 0) at(branch.a, branch.a) += branch.g;
            if (branch.b > 0) at(branch.b, branch.b) += branch.g;
            if (branch.a > 0 && branch.b > 0) {
                at(branch.a, branch.b) -= branch.g;
                at(branch.b, branch.a) -= branch.g;
            }
        }
        for (size_t row = 0; row < size; ++row) order[row] = row;
        for (size_t col = 0; col < size; ++col) {
            size_t pivot = col;
            for (size_t row = col + 1; row < size; ++row)
                if (std::fabs(cell(row, col)) > std::fabs(cell(pivot, col))) pivot = row;
            const long double magnitude = std::fabs(cell(pivot, col));
            if (!(magnitude > 0) || !std::isfinite(magnitude)) return false;
            if (pivot != col) {
                for (size_t k = 0; k < size; ++k) std::swap(cell(col, k), cell(pivot, k));
                std::swap(order[col], order[pivot]);
            }
            for (size_t row = col + 1; row < size; ++row) {
                const long double factor = cell(row, col) / cell(col, col);
                cell(row, col) = factor;  // kept for the substitutions
                if (factor == 0) continue;
                for (size_t k = col + 1; k < size; ++k) cell(row, k) -= factor * cell(col, k);
            }
        }
        return true;
    }

    // The node voltages (index 0 the reference) for the currents into nodes 1 to size; the
    // forward substitution is held in `volts` one place up until the backward one replaces it.
    void substitute(const long double* into, long double* volts) {
        volts[0] = 0;
        for (size_t row = 0; row < size; ++row) {
            long double sum = into[order[row]];
            for (size_t k = 0; k < row; ++k) sum -= cell(row, k) * volts[k + 1];
            volts[row + 1] = sum;
        }
        for (size_t row = size; row-- > 0;) {
            long double sum = volts[row + 1];
            for (size_t k = row + 1; k < size; ++k) sum -= cell(row, k) * volts[k + 1];
            volts[row + 1] = sum / cell(row, row);
        }
    }

    // The current driven into each node that the branches do not carry away at these voltages.
    void residual(const DcVolts& volts) {
        std::copy(currents, currents + size, left);
        for (size_t k = 0; k < branchCount; ++k) {
            const Branch& branch = branches[k];
            const long double amps = branch.g * volts.across(branch.a, branch.b);
            if (branch.a > 0) left[branch.a - 1] -= amps;
            if (branch.b > 0) left[branch.b - 1] += amps;
        }
    }

    size_t size;
    // A pad of single parts has a few nodes; networks of four parts to a resistor, a dozen or more.
    Scratch<long double, 96> store;
    Scratch<Branch, 24> branches;
    Scratch<size_t, 8> order;  // the row of the currents each factor row was eliminated from
    size_t branchCount = 0;
    long double* cells;       // the factors: L below the diagonal, U on and above it
    long double* currents;    // driven into nodes 1 to size
    long double* left;        // the residual of a solution
    long double* correction;  // a solution's correction, index 0 the reference
};

}  // namespace

DcVolts dcVoltages(const engine::Network& network, const std::vector<double>& values, double emfVolts,
                   engine::Fault& fault, size_t driven) {
    DcSystem system(network, values, emfVolts, driven);
    return system.solve(fault);
}

}  // namespace calc
