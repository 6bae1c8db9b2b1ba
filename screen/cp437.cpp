// UTF-8 screen texts to code page 437 bytes.
#include "screen/cp437.h"

#include <unordered_map>

#include "platform/romFont.h"

namespace {

const std::unordered_map<uint32_t, uint8_t>& unicodeToCp437() {
    static const std::unordered_map<uint32_t, uint8_t> table = [] {
        std::unordered_map<uint32_t, uint8_t> map;
        for (int code = 255; code >= 1; --code) map[platform::cp437Unicode[code]] = static_cast<uint8_t>(code);
        return map;
    }();
    return table;
}

}  // namespace

std::string cp437(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        uint32_t point = byte;
        size_t length = 1;
        if (byte >= 0xF0) {
            point = byte & 0x07;
            length = 4;
        } else if (byte >= 0xE0) {
            point = byte & 0x0F;
            length = 3;
        } else if (byte >= 0xC0) {
            point = byte & 0x1F;
            length = 2;
        }
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        if (point < 0x80) {
            out += static_cast<char>(point);
            continue;
        }
        auto found = unicodeToCp437().find(point);
        out += found != unicodeToCp437().end() ? static_cast<char>(found->second) : '?';
    }
    return out;
}
