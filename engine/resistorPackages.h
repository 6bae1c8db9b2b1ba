// Resistor packages as their datasheets rate them: the power a part may dissipate at an ambient
// temperature, the check of a part's power and voltage against a package, and the choice of the
// first package of a list that carries a part with a margin.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The ambient temperature up to which a package carries its full rating.
constexpr double ratedAmbientC = 70;

struct ResistorPackage {
    std::string name;
    double ratedWatts = 0;     // at `ratedAmbientC` and below
    double limitVolts = 0;     // the limiting element voltage, RMS or DC
    double kelvinPerWatt = 0;  // the film's rise over ambient per watt dissipated
    double filmMaxC = 155;     // the highest permissible film temperature; above `ratedAmbientC`
    double tcrPpmPerK = 0;     // the temperature coefficient of resistance, as a bound either way
    std::optional<double> seriesHenries, parallelFarads, groundFarads;  // typical; none where the table has none
    std::string source;  // the datasheet or application note the figures come from
};

// The thermal resistance that makes the film reach its maximum at the full rating and 70 °C: the
// one linear derating from 70 °C to nothing at the film maximum implies.
double derivedKelvinPerWatt(double ratedWatts, double filmMaxC);

// The rating at `ambientC`: the whole rating up to 70 °C, then falling linearly to nothing at the
// film maximum.
double deratedWatts(const ResistorPackage& package, double ambientC);
double filmTemperatureC(const ResistorPackage& package, double watts, double ambientC);

// What a part dissipates and what lies across it.
struct PartLoad {
    double watts = 0, volts = 0;
};

// A part checked against a package: the rating in force, the film temperature, and by how much
// each limit is exceeded (nothing where it is kept).
struct PackageCheck {
    double ratedWatts = 0, limitVolts = 0, filmC = 0, filmMaxC = 0;
    double wattsOver = 0, voltsOver = 0, filmOverC = 0;
    bool passes() const { return wattsOver <= 0 && voltsOver <= 0 && filmOverC <= 0; }
};
PackageCheck checkPackage(const ResistorPackage& package, const PartLoad& load, double ambientC);

// Whether `package` carries `load` with its rating at least `margin` times the power and the
// voltage, and its film within its maximum.
bool carries(const ResistorPackage& package, const PartLoad& load, double ambientC, double margin);

// The first package of the list that carries a part; where none does, how many of the largest
// (the highest rating at the ambient, then at 70 °C, the first of equals) would: in parallel, each of them
// across the whole voltage with its share of the power, or, where the voltage is too much for
// one, in series, each with its share of both.
struct PackageChoice {
    std::optional<size_t> package;  // the first that carries the part
    size_t largest = 0;
    int count = 0;        // of the largest; 0 when no number up to `mostCombined` would do
    bool series = false;  // the count in series rather than in parallel
};
constexpr int mostCombined = 1000;
PackageChoice choosePackage(const std::vector<ResistorPackage>& packages, const PartLoad& load, double ambientC,
                            double margin);

}  // namespace engine
