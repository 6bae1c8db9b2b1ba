// The exit procedure: error screen for refusals and run-time errors, then the display as found.
#include "shell/fatalExit.h"

#include <array>
#include <string>

#include "platform/runtime.h"
#include "platform/video.h"
#include "screen/keys.h"
#include "screen/palette.h"
#include "screen/screenState.h"
#include "screen/textScreen.h"
#include "shell/shellState.h"

namespace {

platform::ExitProc savedExitProc = nullptr;

struct ErrorText {
    uint16_t number;
    const char* text;
};
constexpr std::array<ErrorText, 3> errorTexts{
    {{207, "Invalid floating point operation"}, {205, "Floating point overflow"}, {200, "Divide by zero"}}};

// By the exit code after the run-time errors have become 4.
const char* exitMessage(uint16_t code) {
    switch (code) {
    case 2: return "Needs DOS 4.0 or higher   ";
    case 3: return "Needs a VGA colour monitor";
    default: return "The programme has crashed!";
    }
}

}  // namespace

void installFatalExitHandler() {
    savedExitProc = platform::exitState.exitProc;
    platform::exitState.exitProc = fatalExitHandler;
}

void fatalExitHandler() {
    platform::ExitState& state = platform::exitState;
    bool normalEnd = state.errorSegment == 0 && state.errorOffset == 0 && state.exitCode == 0;
    if (!normalEnd) {
        setPaletteRegister(0, backgroundPaletteValues[static_cast<size_t>(screen.borderColourNumber & 15)]);
        clearWindow(0, {0, 0, 79, 29});
        uint16_t code = state.exitCode;
        for (const ErrorText& error : errorTexts)
            if (error.number == code) writeColourText(39, 10, 15, error.text);
        if (code > 3) {
            writeColourText(27, 10, 15, "Error = " + paddedNumber(static_cast<int16_t>(code), false, ' '));
            writeColourText(
                27, 8, 15,
                "Error Address = " + std::to_string(state.errorSegment) + ":" + std::to_string(state.errorOffset));
            code = 4;
        } else if (code > 1) {
            writeColourText(30, 8, 15, "Programme can't run");
        }
        writeColourText(27, 6, 15, exitMessage(code));
        writeColourText(33, 13, 15, "Press a key");
        readKey();
    }
    platform::selectDisplayPage(0);
    platform::setVideoMode(shell.startVideoMode);
    platform::loadRomFont(shell.startFontLoad);
    state.errorSegment = state.errorOffset = 0;
    state.exitCode = 0;
    state.exitProc = savedExitProc;
}
