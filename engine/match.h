// Match figures of two impedances (Rho, VSWR, return loss, reflection angle, mismatch loss) and
// the minimum loss of a pad that matches them.
#pragma once
#include "engine/fault.h"

namespace engine {

struct MatchFigures {
    double vswr = 1;          // the larger impedance over the smaller
    double rho = 0;           // reflection coefficient, never below 1e-18
    double returnLossDb = 0;  // -20 log10(Rho)
    Fault fault = Fault::none;
};
MatchFigures computeMatch(double z1, double z2);

// 0 or 180 degrees: 180 when the pad's port lies at least 0.0001 Ω below the impedance it faces.
int reflectionAngle(double portOhms, double facingOhms);

// The loss at the input end from a reflection coefficient, and whether it is big enough to show
// (0.001 dB and above).
double mismatchLossDb(double rho);
bool mismatchLossShown(double rho);

struct MinimumLoss {
    double ratio = 1;          // power ratio of the minimum-loss pad, with its margin
    double exactRatio = 1;     // the same without the margin: below it a resistor turns negative
    double attenuationDb = 0;  // that ratio in dB, with the dB margin: the lowest attenuation
    bool matching = false;     // the impedances differ: a matching pad
    MatchFigures sourceToLoad;
    Fault fault = Fault::none;
};
MinimumLoss minimumLoss(double sourceOhms, double loadOhms);

}  // namespace engine
