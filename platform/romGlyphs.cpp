// Finding a character from its pixels: the code whose ROM glyph a cell shows.
#include <array>
#include <cstring>

#include "platform/frameReading.h"
#include "platform/romFont.h"

namespace platform {

namespace {

// The glyph of every code, keyed by its 16 bytes, first code winning: an open-addressed table,
// since the front-ends look up every changed cell of every frame. Keys are compared as numbers,
// not with memcmp, which the fuzzer's run-time would trace.
class GlyphTable {
public:
    GlyphTable() {
        codes.fill(-1);
        for (int code = 255; code >= 0; --code) {
            Key key = keyOf(&romFont8x16[code * 16]);
            size_t slot = find(key);
            keys[slot] = key;
            codes[slot] = static_cast<int16_t>(code);
        }
    }
    int codeOf(const uint8_t* glyph) const { return codes[find(keyOf(glyph))]; }

private:
    struct Key {
        uint64_t first, second;
        bool operator==(const Key&) const = default;
    };
    static constexpr size_t slots = 1024;  // a power of two, four times the glyphs
    static Key keyOf(const uint8_t* glyph) {
        Key key{};
        std::memcpy(&key.first, glyph, 8);
        std::memcpy(&key.second, glyph + 8, 8);
        return key;
    }
    // The slot holding `key`, or the empty slot where it would go.
    size_t find(const Key& key) const {
        uint64_t hash =
            key.first * 0x9E3779B97F4A7C15ull ^ (key.second + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        for (size_t slot = static_cast<size_t>(hash >> 54);; slot = (slot + 1) & (slots - 1))
            if (codes[slot] < 0 || keys[slot] == key) return slot;
    }
    std::array<Key, slots> keys{};
    std::array<int16_t, slots> codes{};
};

}  // namespace

int romGlyphCode(const std::array<uint8_t, 16>& lines) {
    static const GlyphTable table;
    return table.codeOf(lines.data());
}

}  // namespace platform
