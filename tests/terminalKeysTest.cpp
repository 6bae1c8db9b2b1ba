// The terminal's keys: escape sequences, control bytes, UTF-8 or 8-bit characters and 8-bit meta
// decoded into BIOS character/scan pairs, with Esc told apart from the start of a sequence by a pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/terminal/escapeDecoder.h"

namespace {

using Pairs = std::vector<std::pair<int, int>>;  // character, scan

Pairs pairsOf(const std::vector<platform::Keystroke>& keys) {
    Pairs pairs;
    for (const platform::Keystroke& key : keys) pairs.emplace_back(key.character, key.scan);
    return pairs;
}

// Feeds the bytes, then lets the pause pass.
Pairs decode(const std::string& bytes) {
    EscapeDecoder decoder;
    std::vector<platform::Keystroke> keys;
    decoder.feed(bytes, keys);
    decoder.flush(keys);
    return pairsOf(keys);
}

struct KeyCase {
    const char* id;
    std::string bytes;
    Pairs expected;
};

const std::vector<KeyCase> keyCases = {
    {"letter", "a", {{'a', 0x1E}}},
    {"shifted letter", "K", {{'K', 0x25}}},
    {"comma", ",", {{',', 0x33}}},
    {"micro sign in UTF-8", "\xC2\xB5", {{0xE6, 0}}},
    {"ohm sign in UTF-8", "\xCE\xA9", {{0xEA, 0}}},
    {"space", " ", {{' ', 0x39}}},
    {"enter", "\r", {{13, 0x1C}}},
    {"backspace as DEL", "\x7f", {{8, 0x0E}}},
    {"backspace as BS", "\b", {{8, 0x0E}}},
    {"tab", "\t", {{9, 0x0F}}},
    {"ctrl+a", "\x01", {{1, 0x1E}}},
    {"up", "\x1b[A", {{0xE0, 0x48}}},
    {"down", "\x1b[B", {{0xE0, 0x50}}},
    {"right", "\x1b[C", {{0xE0, 0x4D}}},
    {"left", "\x1b[D", {{0xE0, 0x4B}}},
    {"up in application mode", "\x1bOA", {{0xE0, 0x48}}},
    {"home xterm", "\x1b[H", {{0xE0, 0x47}}},
    {"end xterm", "\x1b[F", {{0xE0, 0x4F}}},
    {"home vt220", "\x1b[1~", {{0xE0, 0x47}}},
    {"end vt220", "\x1b[4~", {{0xE0, 0x4F}}},
    {"home rxvt", "\x1b[7~", {{0xE0, 0x47}}},
    {"end rxvt", "\x1b[8~", {{0xE0, 0x4F}}},
    {"page up", "\x1b[5~", {{0xE0, 0x49}}},
    {"page down", "\x1b[6~", {{0xE0, 0x51}}},
    {"insert", "\x1b[2~", {{0xE0, 0x52}}},
    {"delete", "\x1b[3~", {{0xE0, 0x53}}},
    {"f1 xterm", "\x1bOP", {{0, 0x3B}}},
    {"f1 linux console", "\x1b[[A", {{0, 0x3B}}},
    {"f1 vt220", "\x1b[11~", {{0, 0x3B}}},
    {"f2", "\x1bOQ", {{0, 0x3C}}},
    {"f4", "\x1bOS", {{0, 0x3E}}},
    {"f5 linux console", "\x1b[[E", {{0, 0x3F}}},
    {"f5", "\x1b[15~", {{0, 0x3F}}},
    {"f6", "\x1b[17~", {{0, 0x40}}},
    {"f8", "\x1b[19~", {{0, 0x42}}},
    {"f9", "\x1b[20~", {{0, 0x43}}},
    {"f10", "\x1b[21~", {{0, 0x44}}},
    {"f11", "\x1b[23~", {{0, 0x85}}},
    {"f12", "\x1b[24~", {{0, 0x86}}},
    {"shift+f1", "\x1b[1;2P", {{0, 0x54}}},
    {"alt+f5", "\x1b[15;3~", {{0, 0x6C}}},
    {"ctrl+f12", "\x1b[24;5~", {{0, 0x8A}}},
    {"shift+f11 rxvt", "\x1b[23$", {{0, 0x87}}},
    {"shift+up is up", "\x1b[1;2A", {{0xE0, 0x48}}},
    {"ctrl+up is not delivered", "\x1b[1;5A", {}},
    {"alt+x", "\x1bx", {{0, 0x2D}}},
    {"alt+shift+x", "\x1bX", {{0, 0x2D}}},
    {"alt+c",
     "\x1b"
     "c",
     {{0, 0x2E}}},
    {"alt+1",
     "\x1b"
     "1",
     {{0, 0x78}}},
    {"alt+3",
     "\x1b"
     "3",
     {{0, 0x7A}}},
    {"keypad enter", "\x1bOM", {{13, 0x1C}}},
    {"keypad digit", "\x1bOq", {{'1', 0x02}}},
    {"lone esc", "\x1b", {{27, 0x01}}},
    {"esc before a sequence", "\x1b\x1b[A", {{27, 0x01}, {0xE0, 0x48}}},
    {"keys in a row", "\x1b[A\x1b[Bq", {{0xE0, 0x48}, {0xE0, 0x50}, {'q', 0x10}}},
    {"esc then bracket alone is alt+[", "\x1b[", {{0, 0x1A}}},
    {"a terminal's answer is no key", "\x1b[?1;2c", {}},
    {"bracketed paste marks are no keys", "\x1b[200~x\x1b[201~", {{'x', 0x2D}}},
    {"invalid UTF-8 is dropped",
     "\xFF\x80"
     "a",
     {{'a', 0x1E}}},
    {"character outside code page 437 is dropped",
     "\xE2\x82\xAC"
     "b",
     {{'b', 0x30}}},
    {"sequence broken by a control byte", "\x1b[1\r", {{13, 0x1C}}},
    // Alt as 8-bit meta in a UTF-8 locale: U+0080 plus the key's code.
    {"alt+x as U+00F8", "\xC3\xB8", {{0, 0x2D}}},
    {"alt+shift+x as U+00D8", "\xC3\x98", {{0, 0x2D}}},
    {"alt+c as U+00E3", "\xC3\xA3", {{0, 0x2E}}},
    {"alt+a as U+00E1", "\xC3\xA1", {{0, 0x1E}}},
    {"alt+z as U+00FA", "\xC3\xBA", {{0, 0x2C}}},
    {"alt+1 as U+00B1", "\xC2\xB1", {{0, 0x78}}},
    {"alt+3 as U+00B3", "\xC2\xB3", {{0, 0x7A}}},
    {"degree sign, alt+0's code, stays a character", "\xC2\xB0", {{0xF8, 0}}},
    {"sharp s, alt+_'s code, stays a character", "\xC3\x9F", {{0xE1, 0}}},
    {"a with grave, alt+`'s code, stays a character", "\xC3\xA0", {{0x85, 0}}},
    {"y with diaeresis stays a character", "\xC3\xBF", {{0x98, 0}}},
};

TEST(TerminalKeys, DecodesToBiosPairs) {
    for (const KeyCase& row : keyCases) EXPECT_EQ(decode(row.bytes), row.expected) << row.id;
}

// Ctrl with the cursor keys, in xterm's and rxvt's forms, moves the view: no key of the program.
TEST(TerminalKeys, CtrlWithTheCursorKeysAreViewKeysInTheirPlaceAmongTheKeys) {
    EscapeDecoder decoder;
    std::vector<platform::Keystroke> keys;
    decoder.feed("\x1b[1;5Bq\x1bOa\x1b[1;5D\x1bOc\x1b[1;5A", keys);
    EXPECT_EQ(pairsOf(keys), (Pairs{{'q', 0x10}}));
    struct Expected {
        int rows, columns;
        size_t afterKeys;
    };
    std::vector<ViewMove> moves = decoder.takeViewMoves();
    std::vector<Expected> expected{{1, 0, 0}, {-1, 0, 1}, {0, -viewColumnStep, 1}, {0, viewColumnStep, 1}, {-1, 0, 1}};
    ASSERT_EQ(moves.size(), expected.size());
    for (size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].step.rows, expected[i].rows) << i;
        EXPECT_EQ(moves[i].step.columns, expected[i].columns) << i;
        EXPECT_EQ(moves[i].afterKeys, expected[i].afterKeys) << i;
    }
    EXPECT_TRUE(decoder.takeViewMoves().empty());
    for (const char* other : {"\x1b[1;3A", "\x1b[5;5~", "\x1b[1;5H"}) {
        decoder.feed(other, keys);
        EXPECT_TRUE(decoder.takeViewMoves().empty()) << other + 1;
    }
}

// Outside a UTF-8 locale each byte is a character of its own: 8-bit meta is the key's code plus
// 0x80, and what is not an Alt key the screens take is the Latin-1 character.
TEST(TerminalKeys, EightBitBytesAreAltKeysOrLatin1Characters) {
    const std::vector<KeyCase> cases = {
        {"alt+x", "\xF8", {{0, 0x2D}}},
        {"alt+shift+x", "\xD8", {{0, 0x2D}}},
        {"alt+c", "\xE3", {{0, 0x2E}}},
        {"alt+1 to alt+3", "\xB1\xB2\xB3", {{0, 0x78}, {0, 0x79}, {0, 0x7A}}},
        {"micro sign, alt+5's code", "\xB5", {{0xE6, 0}}},
        {"degree sign", "\xB0", {{0xF8, 0}}},
        {"acute accent, outside code page 437", "\xB4", {}},
        {"a C1 control byte", "\x9B", {}},
        {"what UTF-8 would read as one character", "\xC3\xB8", {{0, 0x2E}}},
        {"alt+x as an ESC prefix still", "\x1bx", {{0, 0x2D}}},
        {"plain keys between",
         "a\xF8"
         "b",
         {{'a', 0x1E}, {0, 0x2D}, {'b', 0x30}}},
    };
    for (const KeyCase& row : cases) {
        EscapeDecoder decoder(InputEncoding::eightBit);
        std::vector<platform::Keystroke> keys;
        decoder.feed(row.bytes, keys);
        EXPECT_FALSE(decoder.pending()) << row.id << ": a byte of its own waits for nothing";
        decoder.flush(keys);
        EXPECT_EQ(pairsOf(keys), row.expected) << row.id;
    }
}

TEST(TerminalKeys, EscWaitsForThePauseAndSequencesMaySplit) {
    EscapeDecoder decoder;
    std::vector<platform::Keystroke> keys;
    decoder.feed("\x1b", keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(decoder.pending());
    decoder.feed("[2", keys);
    decoder.feed("4~", keys);
    EXPECT_EQ(pairsOf(keys), (Pairs{{0, 0x86}}));
    EXPECT_FALSE(decoder.pending());

    keys.clear();
    decoder.feed("\xC2", keys);
    decoder.feed("\xB5", keys);
    decoder.feed("\x1b", keys);
    EXPECT_EQ(pairsOf(keys), (Pairs{{0xE6, 0}}));
    decoder.flush(keys);
    EXPECT_EQ(pairsOf(keys), (Pairs{{0xE6, 0}, {27, 0x01}}));
    EXPECT_FALSE(decoder.pending());
}

TEST(TerminalKeys, ASequenceThatNeverEndsIsDropped) {
    EscapeDecoder decoder;
    std::vector<platform::Keystroke> keys;
    decoder.feed("\x1b[1", keys);
    for (int i = 0; i < 40; ++i) decoder.feed(";1", keys);
    EXPECT_TRUE(decoder.pending());
    EXPECT_TRUE(keys.empty());
    decoder.feed("~a", keys);
    EXPECT_EQ(pairsOf(keys), (Pairs{{'a', 0x1E}}));
    EXPECT_FALSE(decoder.pending());
}

// Found by fuzzing: an overlong sequence cut off by a pause swallowed the next key as its
// final byte.
TEST(TerminalKeys, APauseEndsASequenceThatNeverEnds) {
    EscapeDecoder decoder;
    std::vector<platform::Keystroke> keys;
    decoder.feed("\x1b[" + std::string(40, ';'), keys);
    ASSERT_TRUE(decoder.pending());
    decoder.flush(keys);
    EXPECT_FALSE(decoder.pending());
    decoder.feed("a", keys);
    EXPECT_EQ(pairsOf(keys), (Pairs{{'a', 0x1E}}));
}

}  // namespace
