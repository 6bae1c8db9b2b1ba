// The single exit path: gives the display back and, after a refusal or run-time error, first
// shows a short error screen and waits for a key.
#pragma once
#include "shell/shellState.h"

void fatalExitHandler(ProgramState& ctx);
// Puts fatalExitHandler at the head of the machine's exit procedure chain.
void installFatalExitHandler(ProgramState& ctx);
