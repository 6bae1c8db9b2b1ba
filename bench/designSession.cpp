// The blocks of the design session, and how a terminal sends each of its keys.
#include "bench/designSession.h"

#include <array>
#include <sstream>

namespace {

// One round: a Pi pad designed from the attenuation and then from a resistor, the Tee and the
// balanced pad with other impedances, linked impedances, an entry out of range (with its pause),
// a reset; the parallel calculator and the second-resistor finder; help pages; colours changed
// and put back; the main menu's own keys. "text" entries are typed a character at a time.
constexpr std::array<const char*, 25> round{{
    "1 F5 text:10 Enter Down Down Down Up Up Up F8 F2 F2 Down text:330 Enter F9",
    "PgDn F6 text:20 Enter Down text:4,7k Enter Up PgDn F7 text:6 Enter PgUp PgUp",
    "F10 Up text:12 Enter F10 Up text:9999 Enter",
    "Down text:1u Enter Up Up Up text:3.5 Enter Down Down text:68 Enter",
    "Alt+C text:50 Enter Down text:75 Enter Down text:12 Enter Esc",
    "4 text:100 Enter Down text:220 Enter Down text:4,7k Enter Down text:1M Enter Up C",
    "Up text:47 Enter F9 Down Down Down text:10m Enter Alt+C Esc",
    "5 text:33 Enter Down text:100 Enter Down F9 Up text:1k5 Enter Up Up Esc",
    "6 PgDn PgDn Space PgUp End Home Down Down Up Esc",
    "7 Right Right Left Left Down Right Left Up Up Left Right Down Esc",
    "Down Down Up Up F8 F8",
    "2 text:15 Enter F6 Down Down text:270 Enter Down text:330 Enter Esc",
    "3 F7 text:3 Enter Down text:120 Enter Up Up text:600 Enter PgDn Esc",
    "1 Down Down Down Down Down Down text:2 Enter Down text:100m Enter F2 Up text:1 Enter F2 Esc",
    "4 Down Down Down Down text:2k2 Enter Down text:6k8 Enter C Down Down Down Esc",
    "5 Down Down text:470 Enter Up text:390 Enter Esc",
    "6 Space Space Space Space Esc",
    "Up Up Down Down Down",
    "1 Alt+C F5 text:20 Enter F8 Esc",
    "2 PgUp PgDn Esc",
    "3 text:1k Enter Down text:1k Enter Esc",
    "4 Up Up Up Esc",
    "7 F12 Esc",
    "Up Down Up Down Up Down",
    "F12",
}};

}  // namespace

std::vector<std::string> designSession(size_t minimumKeys) {
    std::vector<std::string> keys;
    while (keys.size() < minimumKeys)
        for (const char* line : round) {
            std::istringstream words(line);
            std::string word;
            while (words >> word) {
                if (word.rfind("text:", 0) == 0) {
                    for (char c : word.substr(5)) keys.emplace_back(1, c);
                } else {
                    keys.push_back(word);
                }
            }
        }
    return keys;
}

std::string keyScript(const std::vector<std::string>& keys) {
    std::string script;
    for (const std::string& key : keys) {
        if (!script.empty()) script += ' ';
        script += key;
    }
    return script;
}

std::string terminalBytes(const std::string& key) {
    struct Named {
        const char* name;
        const char* bytes;
    };
    static constexpr std::array<Named, 27> named{{
        {"Enter", "\r"},     {"Esc", "\x1b"},     {"Backspace", "\x7f"}, {"Space", " "},      {"Up", "\x1b[A"},
        {"Down", "\x1b[B"},  {"Right", "\x1b[C"}, {"Left", "\x1b[D"},    {"Home", "\x1b[H"},  {"End", "\x1b[F"},
        {"PgUp", "\x1b[5~"}, {"PgDn", "\x1b[6~"}, {"Ins", "\x1b[2~"},    {"Del", "\x1b[3~"},  {"F1", "\x1bOP"},
        {"F2", "\x1bOQ"},    {"F3", "\x1bOR"},    {"F4", "\x1bOS"},      {"F5", "\x1b[15~"},  {"F6", "\x1b[17~"},
        {"F7", "\x1b[18~"},  {"F8", "\x1b[19~"},  {"F9", "\x1b[20~"},    {"F10", "\x1b[21~"}, {"F11", "\x1b[23~"},
        {"F12", "\x1b[24~"}, {"Tab", "\t"},
    }};
    for (const Named& entry : named)
        if (key == entry.name) return entry.bytes;
    if (key.rfind("Alt+", 0) == 0) return "\x1b" + key.substr(4);
    return key;
}
