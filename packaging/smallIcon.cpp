// The small icons: the banner's rounded frame (one rule, or two with a gap) on its background,
// around the word "PAD" in a pixel font that fits the size, every pixel either ink, background
// or transparent so that nothing is blurred.
#include "packaging/smallIcon.h"

#include <array>
#include <string_view>

namespace {

// One letter: rows of '#' (ink) and '.' (background), all of one width.
using Glyph = std::array<std::string_view, 7>;

struct Font {
    int height;
    Glyph p, a, d;
};

// Three by five, with a D one wider: the word fills the inside of a 16-pixel frame.
constexpr Font tinyFont{5,
                        {"###", "#.#", "###", "#..", "#.."},
                        {".#.", "#.#", "###", "#.#", "#.#"},
                        {"###.", "#..#", "#..#", "#..#", "###."}};
// Four by seven, for 22 and 24 pixels.
constexpr Font smallFont{7,
                         {"###.", "#..#", "#..#", "###.", "#...", "#...", "#..."},
                         {".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"},
                         {"###.", "#..#", "#..#", "#..#", "#..#", "#..#", "###."}};

struct Layout {
    int size;
    int frameHeight;  // the banner is wider than high, as it is on the screen
    bool doubleRule;  // a second rule inside the first, one pixel of background between them
    const Font* font;
};

constexpr std::array<Layout, 3> layouts{{
    {16, 11, false, &tinyFont},
    {22, 15, true, &smallFont},
    {24, 17, true, &smallFont},
}};

int glyphWidth(const Glyph& glyph) {
    return static_cast<int>(glyph[0].size());
}

// A rule around the rectangle, its corner pixels left out as the banner's corners are rounded.
void drawRule(Picture& picture, int left, int top, int right, int bottom, Pixel ink) {
    for (int x = left + 1; x < right; ++x) picture.at(x, top) = picture.at(x, bottom) = ink;
    for (int y = top + 1; y < bottom; ++y) picture.at(left, y) = picture.at(right, y) = ink;
}

void drawGlyph(Picture& picture, const Glyph& glyph, int height, int left, int top, Pixel ink) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < glyphWidth(glyph); ++x)
            if (glyph[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#') picture.at(left + x, top + y) = ink;
}

}  // namespace

std::optional<Picture> drawSmallIcon(int size, Pixel background, Pixel ink) {
    const Layout* layout = nullptr;
    for (const Layout& candidate : layouts)
        if (candidate.size == size) layout = &candidate;
    if (layout == nullptr) return std::nullopt;
    Picture picture{size, size, std::vector<Pixel>(static_cast<size_t>(size * size), transparent)};
    int top = (size - layout->frameHeight) / 2, bottom = top + layout->frameHeight - 1;
    // The background fills the frame up to the outer rule; the rule's corners stay transparent.
    for (int y = top + 1; y < bottom; ++y)
        for (int x = 1; x < size - 1; ++x) picture.at(x, y) = background;
    drawRule(picture, 0, top, size - 1, bottom, ink);
    if (layout->doubleRule) drawRule(picture, 2, top + 2, size - 3, bottom - 2, ink);
    const Font& font = *layout->font;
    int wordWidth = glyphWidth(font.p) + glyphWidth(font.a) + glyphWidth(font.d) + 2;
    int x = (size - wordWidth) / 2, y = top + (layout->frameHeight - font.height) / 2;
    for (const Glyph* glyph : {&font.p, &font.a, &font.d}) {
        drawGlyph(picture, *glyph, font.height, x, y, ink);
        x += glyphWidth(*glyph) + 1;
    }
    return picture;
}
