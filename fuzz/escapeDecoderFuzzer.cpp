// Fuzz target of the terminal front-end's escape-sequence decoder: arbitrary input bytes, fed
// whole and in pieces, read as UTF-8 and as 8-bit. Besides crashes and sanitizer reports it fails
// when a decoded key is no character/scan pair a keyboard gives, when bytes without an Esc decode
// differently in pieces than whole, when a printable character is lost or doubled, and when
// anything stays held after the pause that ends a sequence.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontends/common/keyNames.h"
#include "frontends/terminal/escapeDecoder.h"

namespace {

using platform::Keystroke;
using Pair = std::pair<uint8_t, uint8_t>;

// Every character/scan pair of the key table: named keys, Alt, Shift, Ctrl combinations, the
// characters with their keys, Ctrl with a letter, Alt with a punctuation key, Shift+Tab.
const std::set<Pair>& validPairs() {
    static const std::set<Pair> pairs = [] {
        std::set<Pair> all;
        auto add = [&all](const std::string& name) {
            if (auto key = keyByName(name)) all.insert({key->character, key->scan});
        };
        for (const char* name : {"Enter", "Esc", "Backspace", "Tab", "Space", "Up", "Down", "Left", "Right", "Home",
                                 "End", "PgUp", "PgDn", "Ins", "Del"})
            add(name);
        for (int n = 1; n <= 12; ++n)
            for (const char* prefix : {"", "Shift+", "Ctrl+", "Alt+"}) add(prefix + ("F" + std::to_string(n)));
        for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-="))
            add(std::string("Alt+") + c);
        for (int code = 1; code < 256; ++code) {
            Keystroke key = keyForCharacter(static_cast<uint8_t>(code));
            all.insert({key.character, key.scan});
            if (code >= ' ' && code < 0x7F && key.scan != 0) all.insert({0, key.scan});
        }
        for (int letter = 1; letter <= 26; ++letter)
            all.insert({static_cast<uint8_t>(letter), keyForCharacter(static_cast<uint8_t>('a' + letter - 1)).scan});
        all.insert({0, 0x0F});
        return all;
    }();
    return pairs;
}

[[noreturn]] void fail(const char* what, std::string_view input) {
    std::fprintf(stderr, "\n==mirdanox fuzz== FAILURE: %s\n==mirdanox fuzz== input:", what);
    for (unsigned char c : input) std::fprintf(stderr, " %02x", c);
    std::fprintf(stderr, "\n");
    std::abort();
}

std::vector<Keystroke> decodeWhole(std::string_view input, InputEncoding encoding) {
    EscapeDecoder decoder(encoding);
    std::vector<Keystroke> keys;
    decoder.feed(input, keys);
    decoder.flush(keys);
    if (decoder.pending()) fail("bytes still held after the pause", input);
    // The pause ended whatever came before: a plain key after it is that key alone.
    size_t before = keys.size();
    decoder.feed("a", keys);
    if (keys.size() != before + 1 || keys.back().character != 'a') fail("the key after a pause was lost", input);
    return keys;
}

// Pieces of 1 to 8 bytes, their lengths taken from the input itself.
std::vector<Keystroke> decodeInPieces(std::string_view input, InputEncoding encoding) {
    EscapeDecoder decoder(encoding);
    std::vector<Keystroke> keys;
    size_t at = 0;
    unsigned choice = input.empty() ? 0 : static_cast<unsigned char>(input.back());
    while (at < input.size()) {
        choice = choice * 1103515245u + 12345u;
        size_t length = 1 + (choice >> 16) % 8;
        decoder.feed(input.substr(at, length), keys);
        at += length;
    }
    decoder.flush(keys);
    return keys;
}

bool samePairs(const std::vector<Keystroke>& a, const std::vector<Keystroke>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].character != b[i].character || a[i].scan != b[i].scan) return false;
    return true;
}

void check(std::string_view input, InputEncoding encoding) {
    std::vector<Keystroke> whole = decodeWhole(input, encoding);
    whole.pop_back();  // the "a" after the pause
    if (whole.size() > input.size()) fail("more keys than bytes", input);
    for (const Keystroke& key : whole)
        if (!validPairs().count({key.character, key.scan})) fail("a key that no keyboard gives", input);
    if (input.find('\x1B') != std::string_view::npos) return;
    // Without an Esc nothing waits for more: pieces decode as the whole, and every printable
    // ASCII byte is one key of that character, in order.
    if (!samePairs(decodeInPieces(input, encoding), whole)) fail("pieces decode differently from the whole", input);
    std::string printable, typed;
    for (unsigned char c : input)
        if (c >= 0x20 && c < 0x7F) printable += static_cast<char>(c);
    for (const Keystroke& key : whole)
        if (key.character >= 0x20 && key.character < 0x7F) typed += static_cast<char>(key.character);
    if (typed != printable) fail("printable characters lost or doubled", input);
}

}  // namespace

// The same bytes as a terminal sends them in a UTF-8 locale and, a byte each, outside one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    check(input, InputEncoding::utf8);
    check(input, InputEncoding::eightBit);
    return 0;
}
