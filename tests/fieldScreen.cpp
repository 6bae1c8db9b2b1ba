// The one-field entry screen of the editor tests.
#include "tests/fieldScreen.h"

#include <gtest/gtest.h>

#include "entry/entryState.h"
#include "frontends/common/options.h"
#include "platform/machine.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "screen/cp437.h"
#include "screen/keys.h"
#include "screen/screenState.h"
#include "screen/textScreen.h"
#include "shell/program.h"

namespace {

const FieldScreenSetup* running = nullptr;
FieldScreenRun* outcome = nullptr;

void fieldScreen() {
    const FieldScreenSetup& setup = *running;
    resetProgramState();
    platform::setVideoMode(platform::graphicsMode);
    fontCopy();
    entry.beepEnabled = setup.beepEnabled;
    screen.insertMode = setup.insertMode;
    entry.cursorColumn = setup.cursorColumn;
    if (setup.prepare) setup.prepare();
    drawText(static_cast<uint8_t>(setup.fieldColumn + 1), setup.row, cp437(setup.drawn));
    FieldScreen field;
    field.fieldColumn = setup.fieldColumn;
    field.row = setup.row;
    field.takesPrefixLetters = setup.takesPrefixLetters;
    field.limits = {setup.fieldMin, setup.fieldMax};
    field.preferredValueRow = setup.preferredValueRow;
    field.redrawAfterRejection = [] { ++outcome->redrawsAfterRejection; };
    field.takeEntry = [&field] {
        outcome->taken.push_back(acceptField(field.fieldColumn, field.row, field.limits, field.redrawAfterRejection));
    };
    Key key;
    do {
        waitForKey(static_cast<uint8_t>(setup.fieldColumn + entry.cursorColumn), setup.row);
        key = readKey();
        handleTypedKey(key.character, field);
        if (key.extended()) handleEditKey(key.scanCode, field);
    } while (key.character != keyChar::escape);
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
    HeadlessHost host(script.value_or(std::vector<ScriptStep>{}), {}, setup.startSeconds);
    FieldScreenRun run;
    running = &setup;
    outcome = &run;
    platform::runMachine(host, {}, fieldScreen);
    running = nullptr;
    outcome = nullptr;
    run.screen = host.finalScreen;
    run.tones = host.tones;
    double elapsed = host.secondsSinceMidnight() - setup.startSeconds;
    if (elapsed < 0) elapsed += 86400;  // the clock went past midnight
    run.elapsedTicks = elapsed * platform::ticksPerSecond;
    return run;
}
