// The single exit path: gives the display back and, after a refusal or run-time error, first
// shows a short error screen and waits for a key.
#pragma once

void fatalExitHandler();
void installFatalExitHandler();
