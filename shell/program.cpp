// The program's entry and spine: start-up checks and set-up, then the main menu and dispatch.
#include "shell/program.h"

#include <algorithm>
#include <array>

#include "colours/colourMenu.h"
#include "entry/entryState.h"
#include "help/helpText.h"
#include "help/helpViewer.h"
#include "pads/padData.h"
#include "pads/padScreen.h"
#include "parallel/parallelCalculator.h"
#include "parallel/secondResistorFinder.h"
#include "platform/dos.h"
#include "platform/runtime.h"
#include "platform/video.h"
#include "screen/banner.h"
#include "screen/cp437.h"
#include "screen/keys.h"
#include "screen/palette.h"
#include "screen/screenState.h"
#include "screen/textScreen.h"
#include "shell/fatalExit.h"
#include "shell/shellState.h"

namespace {

// Menu rows 9..16 and the prompt line (index 17), drawn from column 23.
const std::array<const char*, 9> mainMenuText{
    "DESIGN A PI PAD               (1)", "DESIGN A  T-PAD               (2)",
    "DESIGN A BALANCED PAD         (3)", "Rp of 2-8 PARALLEL RESISTORS  (4)",
    "FIND 2nd RESISTOR FOR TARGET  (5)", "HELP and INFORMATION    F1 or (6)",
    "PROGRAMME COLOURS       F2 or (7)", "END THE PROGRAMME    ALT X or (8)",
    "Enter number 1 - 8  or ↑↓ <Enter>"};
const std::array<const char*, 2> beepIndicator{" ", "#"};

constexpr const char* noticeLine = "Resistive attenuator pads and parallel resistors for radio amateurs";
constexpr const char* termsLine = "Free to use and to pass on; offered as it is, without warranty";

std::string menuText(int row) { return cp437(mainMenuText[static_cast<size_t>(row - 9)]); }

void startUp() {
    installFatalExitHandler();
    shell.startVideoMode = platform::currentVideoMode();
    shell.startFontLoad = platform::textRowsMinusOne() >= 40 ? 0x12 : 0x14;
    shell.displayCombination = platform::displayCombinationCode();
    shell.dosMajorVersion = platform::dosVersion().major;
    platform::selectDisplayPage(0);
    platform::setVideoMode(platform::colourTextMode);
    platform::loadRomFont(0x14);
    if (shell.dosMajorVersion < 4) platform::halt(2);
    if (shell.displayCombination != 8) platform::halt(3);
    assembleHelpText();
    platform::setVideoMode(platform::graphicsMode);
    fontCopy();
    std::copy_n(&screen.fontCopy[0x0E * 16], 16, &screen.fontCopy['#' * 16]);
    commandLineColours();
    applyPalette();
    resetAllPads();
}

void drawMainScreen() {
    clearWindow(0, 0, 0, 79, 28);
    drawBanner(7, 2, 1, "ATTENUATOR PAD CALCULATOR");
    drawBannerRules();
    writeColourText(7, 6, 3, noticeLine);
    writeColourText(14, 24, 3, termsLine);
    drawFrame(20, 8, 58, 19);
    drawText(23, 18, menuText(17));
}

void dispatch(uint8_t choice) {
    switch (choice) {
    case 1:
    case 2:
    case 3: padsMenu(choice); break;
    case 4: parallelCalculator(); break;
    case 5: secondResistorFinder(); break;
    case 6: helpViewer(); break;
    case 7: colourMenu(); break;
    default: break;
    }
}

// Interprets one key of the main menu; false when the menu is to be left at once (Alt+X).
bool interpretMenuKey() {
    uint8_t key = shell.lastKey;
    if (key == keyChar::enter) {
        shell.menuChoice = static_cast<uint8_t>(shell.mainMenuRow - 8);
    } else if (key >= '1' && key <= '9') {
        shell.menuChoice = static_cast<uint8_t>(key - '0');
    } else if (isExtendedKey(key)) {
        switch (screen.lastScanCode) {
        case scan::f1: shell.menuChoice = 6; break;
        case scan::f2: shell.menuChoice = 7; break;
        case scan::f8: shell.beepEnabled = static_cast<uint8_t>(1 - shell.beepEnabled); break;
        case scan::f12: restoreDefaultColours(); break;
        case scan::altX: return false;
        case scan::down: ++shell.mainMenuRow; break;
        case scan::up: --shell.mainMenuRow; break;
        default: break;
        }
    }
    return true;
}

void mainMenu() {
    for (;;) {
        if (shell.redrawScreen) drawMainScreen();
        if (screen.lastScanCode == scan::up || screen.lastScanCode == scan::down || shell.redrawScreen)
            for (int row = 9; row <= 16; ++row)
                writeColourText(23, static_cast<uint8_t>(row), row == shell.mainMenuRow ? barColour : 15,
                                menuText(row));
        shell.redrawScreen = 0;
        shell.menuChoice = 0;
        drawText(77, 1, beepIndicator[shell.beepEnabled & 1]);
        waitForKey(0, 30);
        shell.lastKey = readKey();
        if (!interpretMenuKey()) return;
        if (shell.menuChoice >= 1 && shell.menuChoice <= 7) {
            clearWindow(0, 0, 0, 79, 28);
            shell.redrawScreen = 1;
            shell.fieldEdited = 0;
            shell.mainMenuRow = static_cast<int16_t>(shell.menuChoice + 8);
            shell.outsidePadsMenu = 1;
            dispatch(shell.menuChoice);
            shell.redrawScreen = 1;
        }
        shell.mainMenuRow = static_cast<int16_t>(((shell.mainMenuRow - 9) & 7) + 9);
        if (shell.menuChoice == 8) return;
    }
}

}  // namespace

void resetProgramState() {
    shell = ShellState();
    screen = ScreenState();
    entry = EntryState();
    padState = PadState();
    parallelState = ParallelState();
    finderState = FinderState();
    platform::releaseHeap(helpState.helpText);
    helpState = HelpState();
    colourMenuState = ColourMenuState();
}

void programMain() {
    resetProgramState();
    startUp();
    mainMenu();
    platform::halt(0);
}
