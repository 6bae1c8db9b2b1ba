// The one-field entry screen of the editor tests.
#include "tests/fieldScreen.h"

#include <gtest/gtest.h>

#include "entry/entryState.h"
#include "frontends/common/options.h"
#include "pads/padData.h"
#include "platform/machine.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "screen/cp437.h"
#include "screen/keys.h"
#include "screen/screenState.h"
#include "screen/textScreen.h"
#include "shell/program.h"
#include "shell/shellState.h"

namespace {

const FieldScreenSetup* running = nullptr;
constexpr double startSeconds = 9 * 3600 + 5 * 60 + 7;

void fieldScreen() {
    const FieldScreenSetup& setup = *running;
    resetProgramState();
    platform::setVideoMode(platform::graphicsMode);
    fontCopy();
    shell.menuChoice = setup.menuChoice;
    shell.outsidePadsMenu = setup.outsidePadsMenu;
    shell.beepEnabled = setup.beepEnabled;
    screen.insertMode = setup.insertMode;
    padState.currentRow = setup.currentRow;
    padState.work.fieldMin = setup.fieldMin;
    padState.work.fieldMax = setup.fieldMax;
    entry.cursorColumn = setup.cursorColumn;
    if (setup.prepare) setup.prepare();
    drawText(static_cast<uint8_t>(setup.fieldColumn + 1), setup.row, cp437(setup.drawn));
    do {
        waitForKey(static_cast<uint8_t>(setup.fieldColumn + entry.cursorColumn), setup.row);
        shell.lastKey = readKey();
        handleTypedKey(setup.fieldColumn, setup.row, setup.kind);
        if (isExtendedKey(shell.lastKey)) handleEditKey(screen.lastScanCode, setup.fieldColumn, setup.row);
    } while (shell.lastKey != keyChar::escape);
}

}  // namespace

std::string FieldScreenRun::text(int column, int row, int length) const {
    std::string out;
    for (int c = column; c < column + length; ++c) out += cp437ToUtf8(screen.at(c, row).code);
    return out;
}

std::string FieldScreenRun::field(const FieldScreenSetup& setup) const {
    return text(setup.fieldColumn + 1, setup.row, 10);
}

FieldScreenRun runFieldScreen(const FieldScreenSetup& setup, const std::string& keys) {
    std::string error;
    auto script = parseKeyScript(keys, error);
    EXPECT_TRUE(script.has_value()) << error;
    HeadlessHost host(script.value_or(std::vector<ScriptStep>{}), {}, startSeconds);
    running = &setup;
    platform::runMachine(host, {}, fieldScreen);
    running = nullptr;
    FieldScreenRun run;
    run.screen = host.finalScreen;
    run.tones = host.tones;
    run.elapsedTicks = (host.secondsSinceMidnight() - startSeconds) * platform::ticksPerSecond;
    return run;
}
