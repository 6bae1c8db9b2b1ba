// The program shell's state.
#include "shell/shellState.h"

ShellState shell;
