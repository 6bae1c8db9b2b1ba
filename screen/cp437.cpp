// UTF-8 texts to code page 437 bytes.
#include "screen/cp437.h"

#include <optional>
#include <unordered_map>

#include "platform/romFont.h"

namespace {

// The code of each character the font shows, the lowest code winning where two show the same.
const std::unordered_map<uint32_t, uint8_t>& unicodeToCp437() {
    static const std::unordered_map<uint32_t, uint8_t> table = [] {
        std::unordered_map<uint32_t, uint8_t> map;
        for (int code = 255; code >= 1; --code) map[platform::cp437Unicode[code]] = static_cast<uint8_t>(code);
        return map;
    }();
    return table;
}

// The character that starts at `i`, moving `i` past it; nothing when the bytes there are not a
// whole UTF-8 character, and `i` then moves past the first of them.
std::optional<uint32_t> nextCharacter(std::string_view utf8, size_t& i) {
    auto byte = static_cast<unsigned char>(utf8[i++]);
    size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (length == 1) return byte < 0x80 ? std::optional<uint32_t>(byte) : std::nullopt;
    if (i - 1 + length > utf8.size()) return std::nullopt;
    uint32_t point = byte & (0x7F >> length);
    for (size_t k = 0; k + 1 < length; ++k) {
        auto next = static_cast<unsigned char>(utf8[i + k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        point = (point << 6) | (next & 0x3F);
    }
    i += length - 1;
    return point;
}

std::optional<uint8_t> codeOf(uint32_t point) {
    if (point < 0x80) return static_cast<uint8_t>(point);
    auto found = unicodeToCp437().find(point);
    if (found == unicodeToCp437().end()) return std::nullopt;
    return found->second;
}

}  // namespace

// The program's own texts: a character without a code (a slip in a source) shows as '?'.
std::string cp437(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        std::optional<uint32_t> point = nextCharacter(utf8, i);
        std::optional<uint8_t> code = point ? codeOf(*point) : std::nullopt;
        out += static_cast<char>(code.value_or('?'));
    }
    return out;
}

void appendUtf8(std::string& out, uint32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

std::string utf8FromCp437(std::string_view codes) {
    std::string utf8;
    utf8.reserve(codes.size());
    for (char c : codes) {
        auto code = static_cast<uint8_t>(c);
        appendUtf8(utf8, code == 0 ? ' ' : platform::cp437Unicode[code]);
    }
    return utf8;
}

bool utf8ToCp437(std::string_view utf8, std::string& codes) {
    codes.clear();
    for (size_t i = 0; i < utf8.size();) {
        std::optional<uint32_t> point = nextCharacter(utf8, i);
        std::optional<uint8_t> code = point ? codeOf(*point) : std::nullopt;
        if (!code) return false;
        codes += static_cast<char>(*code);
    }
    return true;
}
