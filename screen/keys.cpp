// Keyboard, cursor and clock: readKey with its translation, waitForKey with the blinking cursor
// and the clock, and paddedNumber.
#include "screen/keys.h"

#include <array>
#include <cstdio>

#include "platform/keyboard.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "screen/cp437.h"
#include "screen/screenState.h"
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
bool modifierHeld() {
    uint16_t status = platform::extendedShiftStatus();
    return (status >> 8) > 3 || (status & platform::shift::rightShift) != 0;
}

}  // namespace

Key readKey() {
    platform::Keystroke stroke = platform::readExtendedKey();
    Key key{stroke.character, stroke.scan};
    if (key.character == ',') key.character = '.';
    for (const Translation& translation : translations)
        if (key.character == translation.typed) {
            key.character = translation.becomes;
            break;
        }
    return key;
}

void waitForKey(uint8_t column, uint8_t row) {
    platform::setCursorPosition(column, row);
    std::string saved = cp437Char(platform::readCharacterAtCursor());
    bool visibleRow = row < 30;
    bool keyWaiting = false;
    do {
        keyWaiting = platform::checkExtendedKey();
        screen.tickCount = platform::biosTickCount();
        screen.blinkPhase = screen.tickCount / 3;
        if ((screen.blinkPhase & 1) == 0 && !screen.cursorVisible) {
            if (visibleRow) {
                platform::markCursorCell(column, row);
                if (screen.insertMode) {
                    drawText(column, row, cp437Char(cp437Code::fullBlock));
                } else {
                    platform::writeVideoByte(row * 1280u + 13 * 80u + column, 0xFF);
                    platform::writeVideoByte(row * 1280u + 14 * 80u + column, 0xFF);
                }
            }
            screen.cursorVisible = true;
        }
        if (((screen.blinkPhase & 1) == 1 && screen.cursorVisible) || keyWaiting) {
            if (visibleRow) {
                drawText(column, row, saved);
                platform::clearCursorMark();
            }
            drawClock();
            screen.cursorVisible = false;
        }
        if (!visibleRow && modifierHeld()) platform::storeKey(0, keyChar::modifierAlone);
    } while (!keyWaiting);
}

void drawClock() {
    platform::TimeOfDay time = platform::timeOfDay();
    drawText(70, 29,
             paddedNumber(time.hours, false, ' ') + paddedNumber(time.minutes, true, ':') +
                 paddedNumber(time.seconds, true, ':'));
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
