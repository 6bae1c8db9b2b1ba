// A one-field entry screen for the editor tests: draws a value into a field, then runs the key
// loop every entry screen runs (waitForKey, readKey, handleTypedKey, handleEditKey) on the
// headless front-end until the key script ends or Esc.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entry/fieldEditor.h"
#include "frontends/common/screenText.h"
#include "frontends/headless/headlessHost.h"
#include "shell/shellState.h"
#include "tests/machineFixture.h"

struct FieldScreenSetup {
    uint8_t fieldColumn = 65;
    uint8_t row = 12;
    std::string drawn = "  4.730 kΩ";  // UTF-8, drawn from cell fieldColumn + 1
    int16_t cursorColumn = 3;
    bool takesPrefixLetters = true;
    uint8_t preferredValueRow = 27;  // 0: F9 offers no preferred value
    bool beepEnabled = true;
    bool insertMode = false;
    double fieldMin = 1, fieldMax = 1e6;
    double startSeconds = 9 * 3600 + 5 * 60 + 7;  // the virtual clock at the start
    std::function<void(ProgramState&)> prepare;   // further state, set after the rest
};

struct FieldScreenRun {
    // What Enter in an edited field took: the screen's takeEntry runs acceptField.
    std::vector<AcceptedEntry> taken;
    int redrawsAfterRejection = 0;
    SeenScreen screen;
    std::vector<ToneChange> tones;
    double elapsedTicks = 0;                   // virtual time that passed while the keys were handled
    std::shared_ptr<HeadlessProgram> program;  // its state as the keys left it
    std::string text(int column, int row, int length) const;
    // The nine cells of the field and the unit cell after them.
    std::string field(const FieldScreenSetup& setup) const;
};

FieldScreenRun runFieldScreen(const FieldScreenSetup& setup, const std::string& keys);
