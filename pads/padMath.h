// The pad mathematics: synthesis of the resistors, analysis of a pad between its source and load,
// match figures, minimum loss and the linking of the three pad types.
#pragma once
#include <cstdint>

// dB from the natural logarithm of a power ratio (10 / ln 10) and of a voltage ratio (20 / ln 10).
constexpr long double powerDbPerNeper = 4.342944819032515L;
constexpr long double voltageDbPerNeper = 8.68588963806503L;
constexpr double highestAttenuationDb = 126.05;

void synthesizePad(uint8_t padType);
// Impedances, powers, voltages and dissipations of the pad with its actual source and load.
void analysePad(uint8_t padType);
double computeMatch(double z1, double z2, uint8_t slot);
// The minimum-loss attenuation, with its margins, of a pad between the two impedances.
double minimumLossDb(double z1, double z2);
void applyMinimumLoss();
void linkPads(uint8_t sourcePad, uint8_t withAttenuation);
