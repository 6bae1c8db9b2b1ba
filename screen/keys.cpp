// Keyboard, cursor and clock: readKey with its translation, waitForKey with the blinking cursor
// and the clock, and paddedNumber.
#include "screen/keys.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/keyboard.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "screen/cp437.h"
#include "screen/textScreen.h"

namespace {

// Characters that readKey changes, so that values can be typed without caring for case.
struct Translation {
    uint8_t typed, becomes;
};
constexpr std::array<Translation, 12> translations{{{'e', 'E'},
                                                    {'g', 'G'},
                                                    {'c', 'C'},
                                                    {'s', 'S'},
                                                    {'w', 'W'},
                                                    {'A', 'a'},
                                                    {'F', 'f'},
                                                    {'K', 'k'},
                                                    {'N', 'n'},
                                                    {'P', 'p'},
                                                    {'u', cp437Code::micro},
                                                    {'U', cp437Code::micro}}};

// Held keys that make waitForKey report a lone modifier: right Ctrl, right Alt, Scroll Lock,
// Num Lock, Caps Lock, SysReq (AH above 3), or the right Shift (AL bit 0).
bool modifierHeld(const platform::Machine& machine) {
    uint16_t status = platform::extendedShiftStatus(machine);
    return (status >> 8) > 3 || (status & platform::shift::rightShift) != 0;
}

}  // namespace

Key readKey(ScreenContext& ctx) {
    platform::Keystroke stroke = platform::readExtendedKey(ctx.machine);
    Key key{stroke.character, stroke.scan};
    if (key.character == ',') key.character = '.';
    for (const Translation& translation : translations)
        if (key.character == translation.typed) {
            key.character = translation.becomes;
            break;
        }
    return key;
}

namespace {

// Ticks from `tick` until the blink phase (tick / 3) next changes. The count's low word runs
// from 65535 to 0, which changes the phase too.
uint16_t ticksToNextPhase(uint16_t tick) {
    uint32_t next = (tick / 3u + 1u) * 3u;
    return static_cast<uint16_t>(std::min<uint32_t>(next, 65536u) - tick);
}

// Ticks from `tick` until an odd phase (cursor off) next begins.
uint16_t ticksToNextOddPhase(uint16_t tick) {
    uint16_t ticks = ticksToNextPhase(tick);
    auto then = static_cast<uint16_t>(tick + ticks);
    if ((then / 3 & 1) == 0) ticks = static_cast<uint16_t>(ticks + ticksToNextPhase(then));
    return ticks;
}

// The clock as drawn: reading the clock at a tick's start may be this much late.
constexpr double clockReadingDelay = 0.010;

// Ticks from `tick` until an odd phase begins in which the clock can show another second: until
// then drawing it would change nothing, unless the frame changed since it was drawn.
uint16_t ticksToNextClockChange(ScreenContext& ctx, uint16_t tick) {
    const ScreenState& screen = ctx.screen;
    uint16_t ticks = ticksToNextOddPhase(tick);
    if (ctx.machine.video.frameNumber != screen.clockFrame) return ticks;
    // Odd phases come every 6 ticks, about a third of a second: this looks no further than the
    // fourth. Waking there in the same second after all only costs one more look.
    const uint16_t firstTicks = ticks;
    const double firstAt = platform::tickStartSeconds(ctx.machine, firstTicks);
    for (int phases = 1; phases < 4; ++phases) {
        double shownAt = firstAt + (ticks - firstTicks) / platform::ticksPerSecond + clockReadingDelay;
        if (static_cast<int32_t>(shownAt) != screen.clockShown) break;
        ticks = static_cast<uint16_t>(ticks + ticksToNextOddPhase(static_cast<uint16_t>(tick + ticks)));
    }
    return ticks;
}

}  // namespace

// The cursor shows in even phases and goes, with the clock drawn, at the start of odd ones. The
// waits between passes last until the next pass can draw something: every phase with the
// cursor on the screen; without it, only the odd phases in which the clock turns. A pass that
// comes to an odd phase without the even one before it does what that even pass would have
// done: for an unseen cursor, nothing but noting it as shown. The cursor covers the cell only
// for a moment: what the cell is noted to show stays, and is drawn again when it goes.
void waitForKey(ScreenContext& ctx, uint8_t column, uint8_t row) {
    platform::Machine& machine = ctx.machine;
    ScreenState& screen = ctx.screen;
    platform::setCursorPosition(machine.video, column, row);
    const std::string covered = cp437Char(screen.cells.at(column, row));
    bool visibleRow = row < 30;
    bool keyWaiting = false;
    uint16_t lastPhase = platform::biosTickCount(machine) / 3;
    uint16_t idleTicks = 1;
    do {
        keyWaiting = platform::checkExtendedKey(machine, idleTicks);
        screen.tickCount = platform::biosTickCount(machine);
        screen.blinkPhase = screen.tickCount / 3;
        bool oddPhase = (screen.blinkPhase & 1) == 1;
        if (!visibleRow && oddPhase && screen.blinkPhase != lastPhase) screen.cursorVisible = true;
        lastPhase = screen.blinkPhase;
        if (!oddPhase && !screen.cursorVisible) {
            if (visibleRow) {
                platform::markCursorCell(machine.video, column, row);
                if (screen.insertMode) {
                    paintGlyphs(ctx, column, row, cp437Char(cp437Code::fullBlock));
                } else {
                    platform::writeVideoByte(machine.video, row * 1280u + 13 * 80u + column, 0xFF);
                    platform::writeVideoByte(machine.video, row * 1280u + 14 * 80u + column, 0xFF);
                }
            }
            screen.cursorVisible = true;
        }
        if ((oddPhase && screen.cursorVisible) || keyWaiting) {
            if (visibleRow) {
                drawText(ctx, column, row, covered);
                platform::clearCursorMark(machine.video);
            }
            drawClock(ctx);
            screen.cursorVisible = false;
        }
        if (!visibleRow && modifierHeld(machine)) {
            platform::storeKey(machine, 0, keyChar::modifierAlone);
            idleTicks = 1;
        } else if (visibleRow) {
            idleTicks = screen.cursorVisible == !oddPhase ? ticksToNextPhase(screen.tickCount) : 1;
        } else {
            idleTicks = ticksToNextClockChange(ctx, screen.tickCount);
        }
    } while (!keyWaiting);
}

void drawClock(ScreenContext& ctx) {
    platform::TimeOfDay time = platform::timeOfDay(ctx.machine);
    drawText(ctx, 70, 29,
             paddedNumber(time.hours, false, ' ') + paddedNumber(time.minutes, true, ':') +
                 paddedNumber(time.seconds, true, ':'));
    ctx.screen.clockShown = time.hours * 3600 + time.minutes * 60 + time.seconds;
    ctx.screen.clockFrame = ctx.machine.video.frameNumber;
}

std::string paddedNumber(int16_t value, bool pad, char fill) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%3d", value);
    std::string text(digits);
    if (pad) {
        if (value < 10) text[1] = '0';
        if (value < 100) text[0] = fill;
    }
    return text;
}
