// The help text: 274 lines of 77 characters assembled at start-up into one heap block.
#pragma once
#include <cstdint>
#include <string>

constexpr int helpLineCount = 274;
constexpr int helpLineLength = 77;

struct HelpState {
    char* helpText = nullptr;  // 275 lines of 78 bytes: a length byte, then 77 characters
    int16_t helpTopLine = 0;
};
extern HelpState helpState;

void assembleHelpText();
std::string helpLine(int line);  // line 0..273, 77 characters
