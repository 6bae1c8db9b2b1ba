// The pad mathematics: synthesis of the resistors, match figures, minimum loss, linking.
#pragma once
#include <cstdint>

void synthesizePad(uint8_t padType);
double computeMatch(double z1, double z2, uint8_t slot);
void applyMinimumLoss();
void linkPads(uint8_t sourcePad, uint8_t withAttenuation);
