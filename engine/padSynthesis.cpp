// Synthesis of the Tee from the power ratio and its dual for the Pi and the balanced pad.
#include "engine/padSynthesis.h"

#include <cmath>

#include "engine/match.h"

namespace engine {

PadDesign synthesizePad(PadType type, double sourceOhms, double loadOhms, double attenuationDb) {
    PadDesign design;
    design.attenuationDb = attenuationDb > highestAttenuationDb ? highestAttenuationDb : attenuationDb;
    FaultCheck check;
    long double zs = sourceOhms, zl = loadOhms;
    long double k = check.exp(design.attenuationDb / powerDbPerNeper);
    // No loss at all has no pad; nothing is computed from it.
    if (!(k > 1)) {
        check.note(Fault::divideByZero);
        design.fault = check.fault();
        return design;
    }
    long double m = check.divide(k + 1, k - 1);
    long double product = zs * zl;
    long double r2 = check.divide(2 * check.sqrt(k * product), k - 1);
    long double r1 = zs * m - r2;
    long double r3 = zl * m - r2;
    if (type != PadType::tee) {
        // The dual of the Tee: shunt arms at both ends, one series resistance.
        long double teeR1 = r1;
        r2 = check.divide(product, r2);
        r1 = check.divide(product, r3);
        r3 = check.divide(product, teeR1);
    }
    if (type == PadType::balanced) r2 /= 2;
    design.resistors = {static_cast<double>(r1), static_cast<double>(r2), static_cast<double>(r3)};
    check.result(design.resistors.r1);
    check.result(design.resistors.r2);
    check.result(design.resistors.r3);
    design.fault = check.fault();
    design.realisable = check.ok() && r1 > 0 && r2 > 0 && r3 > 0;
    return design;
}

PadDesign designPad(PadType type, double sourceOhms, double loadOhms, double attenuationDb) {
    double lowest = minimumLoss(sourceOhms, loadOhms).attenuationDb;
    return synthesizePad(type, sourceOhms, loadOhms, attenuationDb < lowest ? lowest : attenuationDb);
}

PadDesign designPadForLevels(PadType type, double sourceOhms, double loadOhms, double attenuationDb) {
    // A little above the exact minimum-loss ratio, so that the arm that vanishes there stays finite.
    constexpr long double exactMargin = 1.000001L;
    MinimumLoss loss = minimumLoss(sourceOhms, loadOhms);
    long double k = std::exp(attenuationDb / powerDbPerNeper);
    if (loss.fault == Fault::none && k > loss.exactRatio * exactMargin)
        return synthesizePad(type, sourceOhms, loadOhms, attenuationDb);
    return designPad(type, sourceOhms, loadOhms, attenuationDb);
}

}  // namespace engine
