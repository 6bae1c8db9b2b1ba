// The pad as built with each part's package strays: its series inductance and the capacitance
// across it as an element's own strays, and the capacitance from each of its ends to ground at
// the node there, ground beside a balanced pad a node of its own.
#pragma once
#include <string>
#include <vector>

#include "calc/partFigures.h"

namespace calc {

struct PackageStrays {
    PartCircuit circuit;                        // the network carries the strays
    std::vector<std::string> packages;          // each part's package, in the circuit's order
    std::vector<engine::ResistorPackage> used;  // each package of a part once, in the table's order
};

// Each part of `parts` (the part report of `circuit`) in the package it was checked in:
// the one named, the one chosen, or where none carries it the largest of the table.
// A parasitic the table leaves empty is none.
PackageStrays packageStrays(const PartCircuit& circuit, const PartReport& parts,
                            const std::vector<engine::ResistorPackage>& packages);

}  // namespace calc
