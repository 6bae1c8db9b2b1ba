// Alt keys as 8-bit meta, as xterm sends them by default, typed into the real program on a
// pseudo-terminal: a byte of its own outside a UTF-8 locale, the character U+0080 plus the key's
// code in one. They end the program, clear a pad screen; µ, Alt+5's code, is still the micro prefix.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "tests/ptyProgram.h"

namespace {

constexpr const char* mainMenu = "ALT X or (8)";

struct Locale {
    const char* name;
    const char* altX;
    const char* altC;
    const char* micro;
    const char* microShown;  // µ in the field, as the locale shows it
};
const Locale locales[] = {
    {"C", "\xF8", "\xE3", "\xB5", "5u"},
    {"C.UTF-8", "\xC3\xB8", "\xC3\xA3", "\xC2\xB5", "5µ"},
};

PtySettings onATerminal(const Locale& locale) {
    return {{"--frontend=terminal"}, {{"TERM", "xterm-256color"}, {"LC_ALL", locale.name}}};
}

// What a terminal shows after `bytes` that paint every cell: the rows as text (cursor moves
// followed, colours left out).
std::vector<std::string> shownRows(const std::string& bytes) {
    std::vector<std::vector<std::string>> cells(30, std::vector<std::string>(80, " "));
    int row = 0, column = 0;
    for (size_t i = 0; i < bytes.size();) {
        if (bytes[i] == '\x1b') {
            size_t end = bytes.find_first_of("ABCDHJKlhm", i + 1);
            if (end == std::string::npos) break;
            if (bytes[end] == 'H') {
                std::string at = bytes.substr(i + 2, end - i - 2);
                row = std::stoi(at) - 1;
                column = std::stoi(at.substr(at.find(';') + 1)) - 1;
            }
            i = end + 1;
            continue;
        }
        size_t length = 1;
        while (i + length < bytes.size() && (static_cast<unsigned char>(bytes[i + length]) & 0xC0) == 0x80) ++length;
        if (row >= 0 && row < 30 && column >= 0 && column < 80)
            cells[static_cast<size_t>(row)][static_cast<size_t>(column)] = bytes.substr(i, length);
        ++column;
        i += length;
    }
    std::vector<std::string> rows;
    for (const auto& line : cells) {
        std::string text;
        for (const std::string& cell : line) text += cell;
        rows.push_back(text);
    }
    return rows;
}

// The whole screen as the program sends it again after a stop and `fg`, up to `last`: its row `row`.
std::string repaintedRow(PtyProgram& run, const std::string& last, int row) {
    run.signal(SIGTSTP);
    EXPECT_EQ(run.nextEvent(), "stopped " + std::to_string(SIGTSTP));
    size_t from = run.output.size();
    run.foreground();
    EXPECT_EQ(run.nextEvent(), "continued");
    EXPECT_TRUE(run.readUntil(last, from)) << run.output.substr(from);
    run.readFor(std::chrono::milliseconds(200));
    return shownRows(run.output.substr(from))[static_cast<size_t>(row)];
}

constexpr int sourceOhmsRow = 9;

TEST(TerminalAltKeys, EightBitAltXEndsTheProgram) {
    for (const Locale& locale : locales) {
        SCOPED_TRACE(locale.name);
        PtyProgram run(onATerminal(locale));
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(run.readUntil(mainMenu)) << run.output;
        run.type(locale.altX);
        EXPECT_EQ(run.nextEvent(), "exited 0");
        EXPECT_TRUE(sameModes(run.modes(), run.modesBefore()));
    }
}

// F5 sets both impedances to 50 Ω and the limits of the pad screen with them; Alt+C clears the
// designs and puts the first limits back.
TEST(TerminalAltKeys, EightBitAltCClearsThePadScreen) {
    for (const Locale& locale : locales) {
        SCOPED_TRACE(locale.name);
        PtyProgram run(onATerminal(locale));
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(run.readUntil(mainMenu)) << run.output;
        run.type("1");
        ASSERT_TRUE(run.readUntil("Pads Menu")) << run.output;
        run.type("\x1b[15~");
        std::string before = repaintedRow(run, "Load level", sourceOhmsRow);
        EXPECT_NE(before.find("Source ohms  50.00"), std::string::npos) << before;
        run.type(locale.altC);
        run.readFor(std::chrono::milliseconds(300));
        std::string after = repaintedRow(run, "Load level", sourceOhmsRow);
        EXPECT_NE(after.find("Source ohms         "), std::string::npos) << after;
    }
}

TEST(TerminalAltKeys, MicroStaysTheMicroPrefix) {
    for (const Locale& locale : locales) {
        SCOPED_TRACE(locale.name);
        PtyProgram run(onATerminal(locale));
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(run.readUntil(mainMenu)) << run.output;
        run.type("1");
        ASSERT_TRUE(run.readUntil("Pads Menu")) << run.output;
        run.type(std::string("5") + locale.micro);
        run.readFor(std::chrono::milliseconds(300));
        std::string row = repaintedRow(run, "Load level", sourceOhmsRow);
        EXPECT_NE(row.find(std::string("Source ohms  ") + locale.microShown + "    "), std::string::npos) << row;
    }
}

}  // namespace
