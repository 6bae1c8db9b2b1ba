// The exit procedure: error screen for refusals and run-time errors, then the display as found.
#include "shell/fatalExit.h"

#include <array>
#include <string>

#include "platform/runtime.h"
#include "platform/video.h"
#include "screen/describe.h"
#include "screen/keys.h"
#include "screen/palette.h"
#include "screen/textScreen.h"

namespace {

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

// The error screen's texts, as its rows show them from the top.
void describeErrorScreen(ProgramState& ctx) {
    // The texts are read back from the screen, so this runs after fatalExitHandler has written
    // them, and before it waits for a key, so that the description is there while the screen is.
    platform::ScreenDescription description;
    description.title = describedWords(shownText(ctx, 26, 6, 27));
    // Row 10 may be blank: after code 2 only rows 6, 8 and 13 are written, so row 10 adds no
    // figure.
    for (uint8_t row : {uint8_t{8}, uint8_t{10}})
        if (std::string text = describedWords(shownText(ctx, 26, row, 53)); !text.empty())
            description.figures.push_back({"", text});
    description.figures.push_back({"", describedWords(shownText(ctx, 32, 13, 11))});
    publishDescription(ctx, std::move(description));
}

}  // namespace

void installFatalExitHandler(ProgramState& ctx) {
    platform::ExitState& state = ctx.machine.exitState;
    // The earlier procedure is kept in the closure and put back once the handler has run, so the
    // handler then leaves the chain. ctx is captured by reference and must outlive the exit
    // procedure.
    platform::ExitProc savedExitProc = std::move(state.exitProc);
    state.exitProc = [&ctx, savedExitProc] {
        fatalExitHandler(ctx);
        ctx.machine.exitState.exitProc = savedExitProc;
    };
}

void fatalExitHandler(ProgramState& ctx) {
    platform::ExitState& state = ctx.machine.exitState;
    platform::Video& video = ctx.machine.video;
    // An error address alone is enough to show the error screen, even with exit code 0.
    bool normalEnd = state.errorSegment == 0 && state.errorOffset == 0 && state.exitCode == 0;
    if (!normalEnd) {
        setPaletteRegister(ctx, 0, backgroundPaletteValues[static_cast<size_t>(ctx.screen.borderColourNumber & 15)]);
        clearWindow(ctx, 0, {0, 0, 79, 29});
        // The number is looked up before it becomes 4 below, or 205 would find no text in
        // errorTexts. A number not listed there is shown without a text.
        uint16_t code = state.exitCode;
        for (const ErrorText& error : errorTexts)
            if (error.number == code) writeColourText(ctx, 39, 10, 15, error.text);
        if (code > 3) {
            writeColourText(ctx, 27, 10, 15, "Error = " + paddedNumber(static_cast<int16_t>(code), false, ' '));
            writeColourText(
                ctx, 27, 8, 15,
                "Error Address = " + std::to_string(state.errorSegment) + ":" + std::to_string(state.errorOffset));
            code = 4;
        } else if (code > 1) {
            writeColourText(ctx, 30, 8, 15, "Programme can't run");
        }
        writeColourText(ctx, 27, 6, 15, exitMessage(code));
        writeColourText(ctx, 33, 13, 15, "Press a key");
        describeErrorScreen(ctx);
        readKey(ctx);
    }
    platform::selectDisplayPage(video, 0);
    // The mode comes before the font, since a VGA BIOS loads the mode's own font when it sets a
    // mode.
    platform::setVideoMode(video, ctx.shell.startVideoMode);
    platform::loadRomFont(video, ctx.shell.startFontLoad);
    ctx.screen.cells.clear();
    ctx.machine.description = {};
    // An exit procedure run after this one finds a normal end, whatever the code was.
    state.errorSegment = state.errorOffset = 0;
    state.exitCode = 0;
}
