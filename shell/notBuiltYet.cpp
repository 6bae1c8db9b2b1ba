// A stand-in screen for a function whose screen is still being built.
#include "shell/notBuiltYet.h"

#include <string>

#include "screen/keys.h"
#include "screen/textScreen.h"
#include "shell/shellState.h"

void notBuiltYetScreen(const char* title) {
    clearWindow(0, 0, 0, 79, 28);
    drawText(20, 12, title);
    drawText(20, 14, "This screen is not built yet. Press Esc.");
    do {
        waitForKey(0, 30);
        shell.lastKey = readKey();
    } while (shell.lastKey != keyChar::escape);
}
