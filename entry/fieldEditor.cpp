// The nine-cell entry field: typed characters and editing keys drawn straight into the cells,
// and acceptField, which reads the cells back, range-tests the value and handles a rejection.
//   typing and editing keys - acceptField - the error beep and pause
#include "entry/fieldEditor.h"

#include <array>

#include "entry/entryState.h"
#include "entry/preferredValue.h"
#include "entry/valueParser.h"
#include "help/helpViewer.h"
#include "pads/padData.h"
#include "pads/recalculatePad.h"
#include "parallel/parallelCalculator.h"
#include "parallel/secondResistorFinder.h"
#include "platform/runtime.h"
#include "platform/timer.h"
#include "screen/cp437.h"
#include "screen/keys.h"
#include "screen/palette.h"
#include "screen/screenState.h"
#include "screen/textScreen.h"
#include "shell/shellState.h"

namespace {

constexpr int16_t lastCell = 9;
constexpr int16_t attenuationRow = 11;
constexpr uint8_t limitsRow = 18;
constexpr int16_t shownRowForRedraw = 15;

// Characters every field takes, and the prefix letters that the attenuation row refuses.
constexpr std::array<uint8_t, 14> numberKeys{'-', 'E', ' ', '0', '1', '2', '3',
                                             '4', '5', '6', '7', '8', '9', '.'};
constexpr std::array<uint8_t, 9> prefixKeys{'a', 'f', 'k', 'M', 'm', cp437Code::micro, 'n', 'p', 'G'};

template <size_t n>
bool isOneOf(uint8_t key, const std::array<uint8_t, n>& keys) {
    for (uint8_t k : keys)
        if (k == key) return true;
    return false;
}

// Clears the preferred-value line under the field.
void clearPreferredLine() { clearWindow(0, 5, 27, 60, 28); }

void typeCharacter(uint8_t c, uint8_t row, uint8_t character) {
    if (screen.insertMode) shiftFieldCells(c, row, 1);
    entry.typedCharText = cp437Char(character);
    drawText(static_cast<uint8_t>(c + entry.cursorColumn), row, entry.typedCharText);
    if (entry.cursorColumn < lastCell) ++entry.cursorColumn;
    shell.fieldEdited = 1;
}

// About 0.44 s of an 877 Hz tone (when the beep is on) inside a pause of 16 ticks that is the
// same either way. Keys typed meanwhile stay in the keyboard buffer.
void errorBeep() {
    const uint16_t t0 = static_cast<uint16_t>(screen.tickCount - 1);
    if (shell.beepEnabled) {
        platform::outPort(0x43, 0xB6);
        platform::outPort(0x42, 0x50);
        platform::outPort(0x42, 0x05);
        platform::outPort(0x61, static_cast<uint8_t>(platform::inPort(0x61) | 3));
    }
    auto passed = [t0] { return static_cast<uint16_t>(screen.tickCount - t0); };
    while ((passed() & 16) == 0) {
        screen.tickCount = platform::biosTickCount();
        if (passed() >= 9) platform::outPort(0x61, static_cast<uint8_t>(platform::inPort(0x61) & 0xFC));
        if ((passed() & 16) == 0) platform::waitForNextTick();
    }
}

// Puts the running screen's values back over the error text.
void restoreRunningScreen() {
    switch (shell.menuChoice) {
    case 1:
    case 2:
    case 3: recalculatePad(); break;
    case 4: parallelState.calcShownRow = shownRowForRedraw; break;
    case 5: finderState.finderShownRow = shownRowForRedraw; break;
    default: break;
    }
}

}  // namespace

void handleTypedKey(uint8_t fieldColumn, uint8_t row, ScreenKind kind) {
    const uint8_t key = shell.lastKey;
    if (key == keyChar::backspace) {
        if (entry.cursorColumn > 1) {
            --entry.cursorColumn;
            shiftFieldCells(fieldColumn, row, 0);
        }
    } else if (key == keyChar::enter) {
        if (shell.fieldEdited) {
            switch (kind) {
            case ScreenKind::padDesign: recalculatePad(); break;
            case ScreenKind::parallelCalculator: recomputeParallel(0); break;
            case ScreenKind::secondResistor: acceptFinderEntry(); break;
            }
        }
        clearPreferredLine();
    } else if (isOneOf(key, numberKeys)) {
        typeCharacter(fieldColumn, row, key);
    } else if (isOneOf(key, prefixKeys)) {
        if (!(kind == ScreenKind::padDesign && padState.currentRow == attenuationRow))
            typeCharacter(fieldColumn, row, key);
    }
}

void handleEditKey(uint8_t scanCode, uint8_t fieldColumn, uint8_t row) {
    switch (scanCode) {
    case scan::up:
    case scan::down: clearPreferredLine(); break;
    case scan::f1: helpViewer(); break;
    case scan::f9: acceptField(fieldColumn, row); break;
    case scan::left:
        if (entry.cursorColumn > 1) --entry.cursorColumn;
        break;
    case scan::right:
        if (entry.cursorColumn < lastCell) ++entry.cursorColumn;
        break;
    case scan::home: entry.cursorColumn = 1; break;
    case scan::end: entry.cursorColumn = lastCell; break;
    case scan::insert: screen.insertMode = static_cast<uint8_t>(!screen.insertMode); break;
    case scan::del: shiftFieldCells(fieldColumn, row, 0); break;
    case scan::f12: restoreDefaultColours(); break;
    default: break;
    }
}

// Mode 0 closes the cells up at the cursor (up to the unit cell after the field, which becomes
// blank); mode 1 opens a gap at the cursor, moving the number positions only, so that the
// blank and prefix letter of a drawn value stay where they are.
void shiftFieldCells(uint8_t fieldColumn, uint8_t row, uint8_t mode) {
    int count = 11 - entry.cursorColumn - 4 * mode;
    if (count < 0) count = 0;
    readScreenText(static_cast<uint8_t>(fieldColumn + entry.cursorColumn - mode), row,
                   static_cast<uint8_t>(count));
    if (mode == 0 && !screen.fieldText.empty()) screen.fieldText.back() = ' ';
    drawText(static_cast<uint8_t>(fieldColumn + entry.cursorColumn + mode), row, screen.fieldText);
    shell.fieldEdited = 1;
}

void acceptField(uint8_t fieldColumn, uint8_t row) {
    readScreenText(fieldColumn, row, 9);
    entry.enteredValue = readFieldValue(screen.fieldText).value;
    // The pad screen reads its limits line back through here; those are taken as shown.
    if (shell.outsidePadsMenu == 0 && row == limitsRow) return;

    if (withinFieldLimits(entry.enteredValue, padState.work.fieldMin, padState.work.fieldMax)) {
        entry.entryRejected = 0;
        const bool resistorRow = padState.currentRow >= 12 && padState.currentRow <= 14;
        if ((resistorRow || shell.outsidePadsMenu) && screen.lastScanCode == scan::f9)
            findPreferredValue();
        platform::checkFloatingPoint();
        return;
    }
    entry.entryRejected = 1;
    drawText(static_cast<uint8_t>(fieldColumn + 1), row, "  Error");
    entry.cursorColumn = 3;
    errorBeep();
    shell.fieldEdited = 0;
    restoreRunningScreen();
    platform::checkFloatingPoint();
}
