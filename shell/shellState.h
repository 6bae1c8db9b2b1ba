// The program shell's state: what start-up found, and the main menu's selection; and the state
// of the whole program, which one run owns and passes to every screen.
#pragma once
#include <cstdint>

#include "colours/colourMenu.h"
#include "parallel/parallelContext.h"

struct ShellState {
    uint8_t startVideoMode = 0;      // video mode in force at start
    uint8_t startFontLoad = 0x14;    // INT 10h AH=11h sub-function that restores the text font
    uint8_t displayCombination = 0;  // 8: a VGA with a colour display
    uint8_t dosMajorVersion = 0;
    int16_t mainMenuRow = 9;  // highlighted menu row, 9..16
};

// Every screen's state, from the screen layer up, with the machine it runs on.
struct ProgramState : ParallelContext {
    using ParallelContext::ParallelContext;
    ColourMenuState colourMenu;
    ShellState shell;
};
