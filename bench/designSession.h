// The design session the benchmark replays: a person designing pads of every type, working the
// parallel-resistor tools, reading the help and trying colours, as key names of the key script.
#pragma once
#include <string>
#include <vector>

// Key names (as the headless key script has them, one key each) of blocks of the session
// repeated until there are at least `minimumKeys`. It starts and ends at the main menu.
std::vector<std::string> designSession(size_t minimumKeys);

// The session as a key script for the headless front-end.
std::string keyScript(const std::vector<std::string>& keys);

// The bytes a terminal (xterm) sends for a key of the session.
std::string terminalBytes(const std::string& key);
