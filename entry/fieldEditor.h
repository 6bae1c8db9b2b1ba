// The nine-cell entry field: typing and editing keys drawn straight into the cells, the parser
// that reads the cells back, and the one-shot status message line.
#pragma once
#include <cstdint>

enum class ScreenKind : uint8_t { padDesign = 1, parallelCalculator = 2, secondResistor = 3 };

void handleTypedKey(uint8_t fieldColumn, uint8_t row, ScreenKind kind);
void handleEditKey(uint8_t scanCode, uint8_t fieldColumn, uint8_t row);
void shiftFieldCells(uint8_t fieldColumn, uint8_t row, uint8_t mode);
void acceptField(uint8_t fieldColumn, uint8_t row);
void showStatus();
