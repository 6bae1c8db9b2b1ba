// Match figures and minimum loss, in extended precision.
#include "engine/match.h"

#include <cmath>

#include "engine/padTypes.h"

namespace engine {

namespace {

constexpr long double minimumLossDbPerNeper = 4.3445L;  // a little above 10 / ln 10
constexpr long double minimumLossMargin = 1.0003L;
constexpr long double rhoFloor = 1e-18L;  // keeps the logarithm of a perfect match finite
constexpr double mismatchShownAbove = 0.015177;
constexpr double angleTolerance = 0.0001;

}  // namespace

MatchFigures computeMatch(double z1, double z2) {
    FaultCheck check;
    long double ratio = z1 >= z2 ? check.divide(z1, z2) : check.divide(z2, z1);
    long double rho = check.divide(ratio - 1, ratio + 1) + rhoFloor;
    MatchFigures figures;
    figures.vswr = static_cast<double>(ratio);
    figures.rho = static_cast<double>(rho);
    figures.returnLossDb = static_cast<double>(-check.log(rho) * voltageDbPerNeper);
    figures.fault = check.fault();
    return figures;
}

int reflectionAngle(double portOhms, double facingOhms) {
    return portOhms + angleTolerance > facingOhms ? 0 : 180;
}

double mismatchLossDb(double rho) {
    long double r = rho;
    return static_cast<double>(-std::log(std::sqrt(1 - r * r)) * voltageDbPerNeper);
}

bool mismatchLossShown(double rho) {
    return rho > mismatchShownAbove;
}

MinimumLoss minimumLoss(double sourceOhms, double loadOhms) {
    MinimumLoss loss;
    loss.matching = sourceOhms != loadOhms;
    loss.sourceToLoad = computeMatch(sourceOhms, loadOhms);
    FaultCheck check;
    check.note(loss.sourceToLoad.fault);
    long double ratio = loss.sourceToLoad.vswr;
    long double root = check.sqrt(ratio) + check.sqrt(ratio - 1);
    loss.exactRatio = static_cast<double>(root * root);
    loss.ratio = static_cast<double>(root * root * minimumLossMargin);
    loss.attenuationDb = static_cast<double>(check.log(loss.ratio) * minimumLossDbPerNeper);
    loss.fault = check.fault();
    return loss;
}

}  // namespace engine
