// The lines of the text reports: labels and aligned figures in the screens' forms.
#pragma once
#include <string>

#include "calc/builtPad.h"
#include "calc/realisation.h"
#include "calc/tolerance.h"
#include "engine/formatValue.h"

namespace calc {

struct Stock;

// A value as the screens show it, 9 characters wide, in UTF-8.
std::string cell(double value, uint8_t unitChar);
// A power as a level in dBm ("  30.00 dBm"), 10 characters wide; blanks where it has none (no power).
std::string dbmCell(double watts);
// A power in W as a level in dBm.
double dbmOfWatts(double watts);
// A labelled line of figures.
void line(const char* label, const std::string& figures, std::string& out);
// The heading of the port lines, and one port's impedance, Rho, VSWR, return loss and angle.
void portHeading(std::string& out);
void portLine(const char* label, const PortFigures& port, std::string& out);
// A match without an impedance of its own, in the columns of the port lines.
void matchLine(const char* label, const engine::MatchFigures& match, std::string& out);
// A preferred value as the screens show it, 9 characters wide in UTF-8, with all of its digits
// below 1 ohm too ("  0.47  Ω", where the screens' form has "0.5").
std::string preferredCell(long double ohms, engine::PreferredSeries preferred);
// The preferred form of a series: two digits up to E24, three from E48.
engine::PreferredSeries preferredOf(engine::StandardSeries series);
// A series value with as many digits as its series has ("62 Ω", "61.9 Ω", "0.47 Ω").
std::string seriesValueText(long double ohms, engine::StandardSeries series);
// A resistance with seven significant digits and a prefix letter ("1.233871 kΩ", "390.0000 mΩ"),
// for errors of a few parts per million that the screens' four digits would hide.
std::string preciseOhmsText(double ohms);
// "62 Ω", "100 Ω || 220 Ω", "56 Ω + 5.6 Ω", "1.2 kΩ + (4.7 kΩ || 5.6 kΩ)"; with a stock, each value
// as the stock's values are written.
std::string partsText(const RealisedResistor& part, engine::StandardSeries series, const Stock* stock = nullptr);
void writeToleranceText(const ToleranceRange& range, bool realised, std::string& out);

}  // namespace calc
