// The help text: 274 lines of 77 characters assembled at start-up into one heap block.
#pragma once
#include <cstdint>
#include <string>

#include "entry/entryState.h"

constexpr int helpLineCount = 274;
constexpr int helpLineLength = 77;

struct HelpState {
    char* helpText = nullptr;  // 275 lines of 78 bytes: a length byte, then 77 characters
    int16_t helpTopLine = 0;
};

// The context of the help viewer and of the screens that open it. The help text's block is
// given back when the run's state goes.
struct HelpContext : EntryContext {
    using EntryContext::EntryContext;
    ~HelpContext();
    HelpState help;
};

void assembleHelpText(HelpContext& ctx);
std::string helpLine(const HelpState& help, int line);  // line 0..273, 77 characters
