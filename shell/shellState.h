// The program shell's state: what start-up found, and the flags of the screens' key loops.
#pragma once
#include <cstdint>

struct ShellState {
    uint8_t startVideoMode = 0;      // video mode in force at start
    uint8_t startFontLoad = 0x14;    // INT 10h AH=11h sub-function that restores the text font
    uint8_t displayCombination = 0;  // 8: a VGA with a colour display
    uint8_t dosMajorVersion = 0;
    int16_t mainMenuRow = 9;         // highlighted menu row, 9..16
    uint8_t menuChoice = 0;          // function chosen by the last key (0 = none)
    uint8_t redrawScreen = 1;        // the running screen draws itself in full on its next pass
    uint8_t beepEnabled = 1;         // the error beep sounds; F8 on the main menu toggles it
    uint8_t lastKey = 0;             // translated character of the last key read
    uint8_t fieldEdited = 0;         // the active entry field was typed into since accepted
    uint8_t outsidePadsMenu = 0;     // 0 while the pad design screen runs
};

extern ShellState shell;
