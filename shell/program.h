// The program's entry: start-up checks and set-up, the main menu, and the way out.
#pragma once

// Puts every subsystem's state back to its start value.
void resetProgramState();

// The program as the machine runs it (see platform::runMachine).
void programMain();
