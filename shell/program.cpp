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
    "DESIGN A PI PAD               (1)", "DESIGN A  T-PAD               (2)", "DESIGN A BALANCED PAD         (3)",
    "Rp of 2-8 PARALLEL RESISTORS  (4)", "FIND 2nd RESISTOR FOR TARGET  (5)", "HELP and INFORMATION    F1 or (6)",
    "PROGRAMME COLOURS       F2 or (7)", "END THE PROGRAMME    ALT X or (8)", "Enter number 1 - 8  or ↑↓ <Enter>"};
const std::array<const char*, 2> beepIndicator{" ", "#"};

// The functions of the main menu, by their numbers 1 to 8; the function screen that runs.
enum class MenuChoice : uint8_t {
    none,
    piPad,
    teePad,
    balancedPad,
    parallelResistance,
    secondResistor,
    help,
    colours,
    end,
};

constexpr const char* noticeLine = "Resistive attenuator pads and parallel resistors for radio amateurs";
constexpr const char* termsLine = "Free to use and to pass on; offered as it is, without warranty";

std::string menuText(int row) {
    return cp437(mainMenuText[static_cast<size_t>(row - 9)]);
}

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
    clearWindow(0, {0, 0, 79, 28});
    drawBanner(7, 2, 1, "ATTENUATOR PAD CALCULATOR");
    drawBannerRules();
    writeColourText(7, 6, 3, noticeLine);
    writeColourText(14, 24, 3, termsLine);
    drawFrame({20, 8, 58, 19});
    drawText(23, 18, menuText(17));
}

void dispatch(MenuChoice choice) {
    switch (choice) {
    case MenuChoice::piPad: padsMenu(PadType::pi); break;
    case MenuChoice::teePad: padsMenu(PadType::tee); break;
    case MenuChoice::balancedPad: padsMenu(PadType::balanced); break;
    case MenuChoice::parallelResistance: parallelCalculator(); break;
    case MenuChoice::secondResistor: secondResistorFinder(); break;
    case MenuChoice::help: helpViewer(); break;
    case MenuChoice::colours: colourMenu(); break;
    case MenuChoice::none:
    case MenuChoice::end: break;
    }
}

bool isFunctionScreen(MenuChoice choice) {
    return choice >= MenuChoice::piPad && choice <= MenuChoice::colours;
}

// The function a key of the main menu chooses (none for keys that choose nothing; a digit 9
// chooses a function that does not exist, which is nothing too).
MenuChoice menuChoiceOf(const Key& key) {
    if (key.character == keyChar::enter) return static_cast<MenuChoice>(shell.mainMenuRow - 8);
    if (key.character >= '1' && key.character <= '8') return static_cast<MenuChoice>(key.character - '0');
    if (key.isScan(scan::f1)) return MenuChoice::help;
    if (key.isScan(scan::f2)) return MenuChoice::colours;
    return MenuChoice::none;
}

void mainMenu() {
    bool redraw = true;
    Key key;
    for (;;) {
        if (redraw) drawMainScreen();
        if (key.scanCode == scan::up || key.scanCode == scan::down || redraw)
            for (int row = 9; row <= 16; ++row)
                writeColourText(23, static_cast<uint8_t>(row), row == shell.mainMenuRow ? barColour : 15,
                                menuText(row));
        redraw = false;
        drawText(77, 1, beepIndicator[entry.beepEnabled ? 1 : 0]);
        waitForKey(0, 30);
        key = readKey();
        if (key.extended()) {
            switch (key.scanCode) {
            case scan::f8: entry.beepEnabled = !entry.beepEnabled; break;
            case scan::f12: restoreDefaultColours(); break;
            case scan::altX: return;
            case scan::down: ++shell.mainMenuRow; break;
            case scan::up: --shell.mainMenuRow; break;
            default: break;
            }
        }
        const MenuChoice choice = menuChoiceOf(key);
        if (isFunctionScreen(choice)) {
            clearWindow(0, {0, 0, 79, 28});
            entry.fieldEdited = false;
            shell.mainMenuRow = static_cast<int16_t>(static_cast<int>(choice) + 8);
            dispatch(choice);
            redraw = true;
        }
        shell.mainMenuRow = static_cast<int16_t>(((shell.mainMenuRow - 9) & 7) + 9);
        if (choice == MenuChoice::end) return;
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
