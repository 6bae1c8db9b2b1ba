// What a mismatched load does to the match at a pad's input. With the S-parameters of the pad
// between its input and the load's port, every other port matched, a load reflecting ΓL gives
// the input Γin = S11 + S12 S21 ΓL / (1 − S22 ΓL); as the phase of ΓL turns at a fixed magnitude
// r, Γin runs on a circle, centre S11 + S12 S21 conj(S22) r² / (1 − |S22|² r²) and radius
// |S12 S21| r / (1 − |S22|² r²), so the nearest and farthest points from the origin are exact.
#pragma once
#include <vector>

#include "calc/loadFigures.h"
#include "calc/report.h"
#include "engine/network.h"

namespace calc {

// The match of a reflection of magnitude `rho` (floored as the port figures are), VSWR and
// return loss with it; a fault for a reflection of 1 or more.
engine::MatchFigures matchOfRho(long double rho);

// The reflection magnitude of a load of a VSWR, or of a return loss in dB.
double rhoOfVswr(double vswr);
double rhoOfReturnLossDb(double db);

// At DC, with the load on the first output reflecting `loadRho` at any phase.
LoadMismatch loadMismatch(const engine::Network& network, const std::vector<double>& values, double loadRho);

// The pad as designed and, when it is realised, as built.
LoadMismatchReport loadMismatchReport(const Report& report, double loadRho);

}  // namespace calc
