// Pad analysis, in extended precision, with the source as an EMF behind its impedance.
#include "engine/padAnalysis.h"

#include <cmath>

namespace engine {

PadAnalysis analysePad(const PadCircuit& circuit) {
    FaultCheck check;
    const long double zs = circuit.sourceOhms, zl = circuit.loadOhms;
    const long double r1 = circuit.resistors.r1, r2 = circuit.resistors.r2, r3 = circuit.resistors.r3;
    // In double precision, as the value shown for the source is.
    const long double sourceVolts = check.result(std::sqrt(circuit.sourceWatts * circuit.sourceOhms));
    long double zin, zout, vin, vout, v1, v2, v3;
    if (circuit.type == PadType::tee) {
        long double c = check.divide((r3 + zl) * r2, r2 + r3 + zl);  // R2 across R3 plus the load
        zin = r1 + c;
        zout = check.divide((r1 + zs) * r2, r2 + r1 + zs) + r3;
        vin = check.divide(2 * sourceVolts * zin, zin + zs);
        long double vmid = check.divide(vin * c, r1 + c);
        vout = check.divide(vmid * zl, zl + r3);
        v1 = vin - vmid;
        v2 = vmid;
        v3 = vmid - vout;
    } else {
        long double rs = seriesResistance(circuit.type, circuit.resistors);
        long double rlp = check.divide(r3 * zl, r3 + zl);  // R3 across the load
        zin = check.divide((rs + rlp) * r1, r1 + rs + rlp);
        long double x = check.divide(r1 * zs, r1 + zs) + rs;
        zout = check.divide(r3 * x, r3 + x);
        vin = check.divide(2 * sourceVolts * zin, zin + zs);
        vout = check.divide(vin * rlp, rlp + rs);
        v1 = vin;
        v3 = vout;
        v2 = vin - vout;
        if (circuit.type == PadType::balanced) v2 /= 2;
    }
    PadAnalysis analysis;
    analysis.inputOhms = static_cast<double>(zin);
    analysis.outputOhms = static_cast<double>(zout);
    analysis.sourceVolts = static_cast<double>(sourceVolts);
    analysis.loadWatts = static_cast<double>(check.divide(vout * vout, zl));
    analysis.loadVolts = static_cast<double>(vout);
    analysis.r1Watts = static_cast<double>(check.divide(v1 * v1, r1));
    analysis.r2Watts = static_cast<double>(check.divide(v2 * v2, r2));
    analysis.r3Watts = static_cast<double>(check.divide(v3 * v3, r3));
    Fault levelFault = Fault::none;
    analysis.attenuationDb = attenuationFromLevels(circuit.sourceWatts, analysis.loadWatts, &levelFault);
    check.note(levelFault);
    analysis.fault = check.fault();
    return analysis;
}

double attenuationFromLevels(double sourceWatts, double loadWatts, Fault* fault) {
    FaultCheck check;
    long double ratio = check.divide(sourceWatts, loadWatts);
    auto db = static_cast<double>(check.log(ratio) * powerDbPerNeper);
    if (fault != nullptr) *fault = check.fault();
    return db;
}

}  // namespace engine
