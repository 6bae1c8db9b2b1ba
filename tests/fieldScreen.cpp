// The one-field entry screen of the editor tests.
#include "tests/fieldScreen.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/timer.h"
#include "platform/video.h"
#include "screen/cp437.h"
#include "screen/keys.h"
#include "screen/textScreen.h"
#include "tests/machineFixture.h"

namespace {

// Runs one entry field inside a headless program and collects what happened. runFieldScreen starts
// the program, which calls fieldScreen with its state; the key loop there reports entries and
// redraws through callbacks that write straight into the caller's FieldScreenRun. Screen, tones
// and time are taken from the host once the program has ended.
void fieldScreen(ProgramState& ctx, const FieldScreenSetup& setup, FieldScreenRun* outcome) {
    platform::setVideoMode(ctx.machine.video, platform::graphicsMode);
    fontCopy(ctx);
    ctx.entry.beepEnabled = setup.beepEnabled;
    ctx.screen.insertMode = setup.insertMode;
    ctx.entry.cursorColumn = setup.cursorColumn;
    // Runs after the entry state is set, so it can override it, but before the value is drawn,
    // which therefore ends up on top.
    if (setup.prepare) setup.prepare(ctx);
    drawText(ctx, static_cast<uint8_t>(setup.fieldColumn + 1), setup.row, cp437(setup.drawn));
    FieldScreen field;
    field.fieldColumn = setup.fieldColumn;
    field.row = setup.row;
    field.takesPrefixLetters = setup.takesPrefixLetters;
    field.limits = {setup.fieldMin, setup.fieldMax};
    field.preferredValueRow = setup.preferredValueRow;
    field.redrawAfterRejection = [outcome] { ++outcome->redrawsAfterRejection; };
    field.takeEntry = [&ctx, &field, outcome] {
        outcome->taken.push_back(
            acceptField(ctx, field.fieldColumn, field.row, field.limits, field.redrawAfterRejection));
    };
    Key key;
    do {
        waitForKey(ctx, static_cast<uint8_t>(setup.fieldColumn + ctx.entry.cursorColumn), setup.row);
        key = readKey(ctx);
        handleTypedKey(ctx, key.character, field);
        if (key.extended()) handleEditKey(ctx, key.scanCode, field);
    } while (key.character != keyChar::escape);
}

}  // namespace

std::string FieldScreenRun::text(int column, int row, int length) const {
    std::string out;
    // length counts cells, not bytes: a character such as Ω takes several bytes in UTF-8.
    for (int c = column; c < column + length; ++c) out += cp437ToUtf8(screen.at(c, row).code);
    return out;
}

std::string FieldScreenRun::field(const FieldScreenSetup& setup) const {
    return text(setup.fieldColumn + 1, setup.row, 10);
}

FieldScreenRun runFieldScreen(const FieldScreenSetup& setup, const std::string& keys) {
    FieldScreenRun run;
    run.program = std::make_shared<HeadlessProgram>(keys, setup.startSeconds);
    HeadlessHost& host = run.program->host;
    run.program->run([&setup, &run](ProgramState& ctx) { fieldScreen(ctx, setup, &run); });
    run.screen = host.finalScreen;
    run.tones = host.tones;
    double elapsed = host.secondsSinceMidnight() - setup.startSeconds;
    // From 86399.9 to 0.7 the difference is -86399.2; a day added gives 0.8 seconds. This holds
    // for runs shorter than a day.
    if (elapsed < 0) elapsed += 86400;  // the clock went past midnight
    run.elapsedTicks = elapsed * platform::ticksPerSecond;
    return run;
}
