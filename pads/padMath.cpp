// The pad mathematics, in extended precision: synthesis, analysis, match figures, minimum loss
// and linking. Nothing here draws; every value text comes from formatValue.
#include "pads/padMath.h"

#include <cmath>
#include <cstdio>

#include "entry/formatValue.h"
#include "pads/padData.h"
#include "platform/runtime.h"

namespace {

constexpr long double minimumLossDbPerNeper = 4.3445L;  // a little above 10 / ln 10
constexpr long double minimumLossMargin = 1.0003L;
constexpr long double rhoFloor = 1e-18L;

PadRecord& pad(uint8_t padType) { return padState.pads[padType]; }

// The power ratio of the minimum-loss pad for a VSWR of `ratio`, with its margin.
double minimumLossRatio(double ratio) {
    long double root =
        std::sqrt(static_cast<long double>(ratio)) + std::sqrt(static_cast<long double>(ratio) - 1);
    return static_cast<double>(root * root * minimumLossMargin);
}

double minimumLossOfRatio(double powerRatio) {
    return static_cast<double>(std::log(static_cast<long double>(powerRatio)) *
                               minimumLossDbPerNeper);
}

long double vswrOf(long double z1, long double z2) { return z1 >= z2 ? z1 / z2 : z2 / z1; }

}  // namespace

// Below its minimum loss a matching pad would need a negative resistor, so a lower attenuation
// (an analysed design, or another type's attenuation taken over by linking) is raised to it.
void synthesizePad(uint8_t padType) {
    PadRecord& record = pad(padType);
    if (record.attenuationDb > highestAttenuationDb) record.attenuationDb = highestAttenuationDb;
    double lowest = minimumLossDb(record.sourceOhms, record.loadOhms);
    if (record.attenuationDb < lowest) record.attenuationDb = lowest;
    long double zs = record.sourceOhms, zl = record.loadOhms;
    long double k = std::exp(record.attenuationDb / powerDbPerNeper);
    long double m = (k + 1) / (k - 1);
    long double product = zs * zl;
    long double r2 = 2 * std::sqrt(k * product) / (k - 1);
    long double r1 = zs * m - r2;
    long double r3 = zl * m - r2;
    if (padType != teePad) {
        // The dual of the Tee: shunt arms at both ends, one series resistance.
        long double teeR1 = r1;
        r2 = product / r2;
        r1 = product / r3;
        r3 = product / teeR1;
    }
    if (padType == balancedPad) {
        padState.work.balancedSeriesOhms = static_cast<double>(r2);
        r2 /= 2;
    }
    record.r1 = static_cast<double>(r1);
    record.r2 = static_cast<double>(r2);
    record.r3 = static_cast<double>(r3);
    platform::checkFloatingPoint();
}

void analysePad(uint8_t padType) {
    PadRecord& record = pad(padType);
    WorkRecord& work = padState.work;
    long double zs = record.sourceOhms, zl = record.loadOhms;
    long double r1 = record.r1, r2 = record.r2, r3 = record.r3;
    long double sourceVolts = record.sourceVolts;
    long double zin, zout, vin, vout, v1, v2, v3;
    if (padType == teePad) {
        long double c = (r3 + zl) * r2 / (r2 + r3 + zl);
        zin = r1 + c;
        zout = (r1 + zs) * r2 / (r2 + r1 + zs) + r3;
        vin = 2 * sourceVolts * zin / (zin + zs);
        long double vmid = vin * c / (r1 + c);
        vout = vmid * zl / (zl + r3);
        v1 = vin - vmid;
        v2 = vmid;
        v3 = vmid - vout;
    } else {
        long double rs = padType == balancedPad ? work.balancedSeriesOhms : record.r2;
        long double rlp = r3 * zl / (r3 + zl);
        zin = (rs + rlp) * r1 / (r1 + rs + rlp);
        long double x = r1 * zs / (r1 + zs) + rs;
        zout = r3 * x / (r3 + x);
        vin = 2 * sourceVolts * zin / (zin + zs);
        vout = vin * rlp / (rlp + rs);
        v1 = vin;
        v3 = vout;
        v2 = vin - vout;
        if (padType == balancedPad) v2 /= 2;
    }
    work.inputOhms = static_cast<double>(zin);
    work.outputOhms = static_cast<double>(zout);
    record.loadWatts = static_cast<double>(vout * vout / zl);
    record.loadVolts = static_cast<double>(vout);
    record.r1Watts = static_cast<double>(v1 * v1 / r1);
    record.r2Watts = static_cast<double>(v2 * v2 / r2);
    record.r3Watts = static_cast<double>(v3 * v3 / r3);
    platform::checkFloatingPoint();
}

double computeMatch(double z1, double z2, uint8_t slot) {
    long double ratio = vswrOf(z1, z2);
    long double rho = (ratio - 1) / (ratio + 1) + rhoFloor;
    padState.work.lastRho = static_cast<double>(rho);
    auto& texts = padState.matchText[slot];
    char rhoText[16];
    std::snprintf(rhoText, sizeof rhoText, "%5.3f", static_cast<double>(rho));
    texts[matchPart::rho] = rhoText;
    texts[matchPart::vswr] = formatValue(static_cast<double>(ratio), '1');
    texts[matchPart::returnLoss] =
        formatValue(static_cast<double>(-std::log(rho) * voltageDbPerNeper), 'B');
    platform::checkFloatingPoint();
    return static_cast<double>(ratio);
}

double minimumLossDb(double z1, double z2) {
    double result = minimumLossOfRatio(minimumLossRatio(static_cast<double>(vswrOf(z1, z2))));
    platform::checkFloatingPoint();
    return result;
}

void applyMinimumLoss() {
    PadRecord& record = currentRecord();
    padState.matchingPad = record.sourceOhms != record.loadOhms ? 1 : 0;
    double ratio = computeMatch(record.sourceOhms, record.loadOhms, matchSlot::sourceToLoad);
    padState.minLossRatio = minimumLossRatio(ratio);
    padState.rowMin[11] = minimumLossOfRatio(padState.minLossRatio);
    if (record.attenuationDb < padState.rowMin[11]) record.attenuationDb = padState.rowMin[11];
    platform::checkFloatingPoint();
}

// The other pad types take the impedances (and the attenuation) of the source pad and are
// synthesised; synthesizePad raises an attenuation below their new minimum loss.
void linkPads(uint8_t sourcePad, uint8_t withAttenuation) {
    const PadRecord& source = pad(sourcePad);
    for (uint8_t i = 1; i <= 3; ++i) {
        PadRecord& record = pad(i);
        record.sourceOhms = source.sourceOhms;
        record.loadOhms = source.loadOhms;
        if (withAttenuation == 1) record.attenuationDb = source.attenuationDb;
        if (i != sourcePad) synthesizePad(i);
    }
    padState.initOtherPads = 0;
}
