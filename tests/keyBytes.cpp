// The fuzzer's byte form of key scripts: the weighted token table, decoding and encoding.
#include "tests/keyBytes.h"

#include <array>
#include <sstream>

namespace {

// Rows turn into byte values in table order: Enter takes 0 to 8, Esc 9 to 13, Backspace 14 to 16,
// and so on. Moving a row or changing a count therefore shifts the meaning of every byte after it,
// and of any byte script already stored.
struct Share {
    const char* token;
    int bytes;  // how many of the 256 byte values stand for the token
};

// Keys that real sessions use often get several byte values; every other key of the key table
// gets one, and so does every printable character that is not listed here.
// clang-format off
constexpr Share shares[] = {
    {"Enter", 9}, {"Esc", 5}, {"Backspace", 3}, {"Tab", 1}, {"Space", 2},
    {"Up", 6}, {"Down", 6}, {"Left", 3}, {"Right", 3}, {"Home", 2}, {"End", 2},
    {"PgUp", 3}, {"PgDn", 3}, {"Ins", 2}, {"Del", 2},
    {"F1", 2}, {"F2", 2}, {"F3", 1}, {"F4", 4}, {"F5", 3}, {"F6", 3}, {"F7", 3}, {"F8", 2},
    {"F9", 4}, {"F10", 3}, {"F11", 1}, {"F12", 1},
    {"Alt+C", 3}, {"Alt+X", 1}, {"Alt+1", 2}, {"Alt+2", 2}, {"Alt+3", 2},
    {"Alt+A", 1}, {"Alt+B", 1}, {"Alt+D", 1}, {"Alt+E", 1}, {"Alt+F", 1}, {"Alt+G", 1},
    {"Alt+H", 1}, {"Alt+I", 1}, {"Alt+J", 1}, {"Alt+K", 1}, {"Alt+L", 1}, {"Alt+M", 1},
    {"Alt+N", 1}, {"Alt+O", 1}, {"Alt+P", 1}, {"Alt+Q", 1}, {"Alt+R", 1}, {"Alt+S", 1},
    {"Alt+T", 1}, {"Alt+U", 1}, {"Alt+V", 1}, {"Alt+W", 1}, {"Alt+Y", 1}, {"Alt+Z", 1},
    {"Alt+0", 1}, {"Alt+4", 1}, {"Alt+5", 1}, {"Alt+6", 1}, {"Alt+7", 1}, {"Alt+8", 1},
    {"Alt+9", 1},
    {"hold:RightShift", 1}, {"release:RightShift", 1}, {"hold:LeftShift", 1},
    {"release:LeftShift", 1}, {"hold:RightCtrl", 1}, {"release:RightCtrl", 1},
    {"hold:LeftCtrl", 1}, {"release:LeftCtrl", 1}, {"hold:RightAlt", 1}, {"release:RightAlt", 1},
    {"hold:LeftAlt", 1}, {"release:LeftAlt", 1}, {"hold:CapsLock", 1}, {"release:CapsLock", 1},
    {"hold:NumLock", 1}, {"release:NumLock", 1}, {"hold:ScrollLock", 1},
    {"release:ScrollLock", 1},
    {"wait:1", 1}, {"wait:3", 1}, {"wait:9", 1}, {"wait:20", 1},
    {"0", 2}, {"1", 2}, {"2", 2}, {"3", 2}, {"4", 2}, {"5", 2}, {"6", 2}, {"7", 2}, {"8", 2},
    {"9", 2}, {".", 3}, {"k", 2}, {"M", 2}, {"m", 2}, {"E", 2}, {"C", 2}, {"S", 2},
};
// clang-format on

// The printable characters other than the blank (a token of its own, "Space").
constexpr char firstPrintable = '!', lastPrintable = '~';

// Only a token of exactly one character counts, so "F1" does not hide the letter 'F', which still
// gets a byte of its own.
constexpr bool listed(char c) {
    for (const Share& share : shares)
        if (share.token[0] == c && share.token[1] == 0) return true;
    return false;
}

// The rows add up to 179, and the 77 of the 94 printable characters that have no row add one each,
// which makes 256. Giving a listed key one more byte means taking one from another.
constexpr int bytesUsed() {
    int total = 0;
    for (const Share& share : shares) total += share.bytes;
    for (char c = firstPrintable; c <= lastPrintable; ++c) total += listed(c) ? 0 : 1;
    return total;
}
static_assert(bytesUsed() == 256, "the token table must give every byte value exactly one token");

// Both arrays are indexed by the byte value: the text of its token and the same token already
// parsed.
struct Table {
    std::array<std::string, 256> tokens;
    std::array<ScriptStep, 256> steps;
};

// Built on the first call and kept until the program ends, so references into it stay valid.
const Table& table() {
    static const Table built = [] {
        Table t;
        size_t next = 0;
        for (const Share& share : shares)
            for (int i = 0; i < share.bytes; ++i) t.tokens[next++] = share.token;
        for (char c = firstPrintable; c <= lastPrintable; ++c)
            if (!listed(c)) t.tokens[next++] = std::string(1, c);
        for (size_t byte = 0; byte < 256; ++byte) {
            std::string error;
            // Parsing once here keeps decoding down to an array lookup. Only the first step is
            // kept, so a token in the table has to stand for a single step; value() and at(0)
            // throw if there is none.
            t.steps[byte] = parseKeyScript(t.tokens[byte], error).value().at(0);
        }
        return t;
    }();
    return built;
}

// Gives the lowest byte of a token that has several, so bytes do not survive a round trip: byte 5
// reads as "Enter", which encodes as 0.
std::optional<uint8_t> byteOf(const std::string& token) {
    for (size_t byte = 0; byte < 256; ++byte)
        if (table().tokens[byte] == token) return static_cast<uint8_t>(byte);
    return std::nullopt;
}

}  // namespace

const std::string& keyByteToken(uint8_t byte) {
    return table().tokens[byte];
}

// Stops at the smaller of the two limits and ignores the bytes beyond it; no byte is invalid, as
// the table has an entry for all 256 values.
std::vector<ScriptStep> decodeKeyBytes(const uint8_t* bytes, size_t size, size_t maxSteps) {
    std::vector<ScriptStep> steps;
    steps.reserve(std::min(size, maxSteps));
    for (size_t i = 0; i < size && i < maxSteps; ++i) steps.push_back(table().steps[bytes[i]]);
    return steps;
}

// Uses the same limit as decodeKeyBytes, so with equal arguments the text names exactly the steps
// that were run.
std::string keyBytesAsTokens(const uint8_t* bytes, size_t size, size_t maxSteps) {
    std::string tokens;
    for (size_t i = 0; i < size && i < maxSteps; ++i) {
        if (i > 0) tokens += ' ';
        tokens += table().tokens[bytes[i]];
    }
    return tokens;
}

std::string withoutComments(const std::string& script) {
    std::string kept;
    std::istringstream lines(script);
    std::string line;
    // The search is pinned to position 0, so a '#' further along stays. The newline that getline
    // removed is put back, or the last token of one line would join the first of the next.
    while (std::getline(lines, line))
        if (line.rfind('#', 0) != 0) kept += line + "\n";
    return kept;
}

// The first part without a byte ends the work and the bytes made so far are dropped. An empty
// script is no error and gives an empty string.
std::optional<std::string> encodeKeyTokens(const std::string& tokens, std::string& error) {
    std::string bytes;
    std::istringstream words(withoutComments(tokens));
    std::string token;
    while (words >> token) {
        std::vector<std::string> parts;
        if (token.rfind("type:", 0) == 0) {
            for (char c : token.substr(5)) parts.push_back(c == ' ' ? "Space" : std::string(1, c));
        } else if (token.rfind("wait:", 0) == 0 && token.size() > 5 && token.size() <= 11 &&
                   token.find_first_not_of("0123456789", 5) == std::string::npos) {
            // At most six digits reach this point, so stoul cannot overflow. A longer or
            // non-numeric wait falls through to the last branch and is reported as a token without
            // a byte.
            unsigned long ticks = std::stoul(token.substr(5));
            // Largest first: wait:47 becomes 20, 20, 3, 3, 1. Each piece must be a wait in the
            // table, and the 1 at the end brings any remainder down to zero; wait:0 yields no
            // bytes.
            for (unsigned long piece : {20ul, 9ul, 3ul, 1ul})
                for (; ticks >= piece; ticks -= piece) parts.push_back("wait:" + std::to_string(piece));
        } else {
            parts.push_back(token);
        }
        for (const std::string& part : parts) {
            auto byte = byteOf(part);
            if (!byte) {
                error = "no byte stands for '" + part + "'";
                return std::nullopt;
            }
            // The result may hold zero bytes, since Enter is byte 0, so its length must come from
            // size() and not from a terminator.
            bytes += static_cast<char>(*byte);
        }
    }
    return bytes;
}
