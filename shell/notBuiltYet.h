// A stand-in screen for a function whose screen is still being built: says so, returns on Esc.
#pragma once

void notBuiltYetScreen(const char* title);
