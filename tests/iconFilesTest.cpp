// The desktop icons drawn at build time: at the sizes drawn pixel by pixel (where the banner's
// word, scaled down, could not be read) every pixel is either transparent or fully one of two of
// the main menu's own colours, so that nothing is blurred.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/pngPixels.h"

namespace {

TEST(IconFiles, SmallSizesAreCrispInTheMainMenusColours) {
    PngPixels menu = readPngPixels(MIRDANOX_ICON_DIR "/mainMenu.png");
    ASSERT_GT(menu.width, 0u) << "no main menu screenshot in " MIRDANOX_ICON_DIR;
    const std::set<uint32_t> menuColours(menu.argb.begin(), menu.argb.end());
    for (unsigned size : {16u, 22u, 24u}) {
        SCOPED_TRACE(size);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        PngPixels icon = readPngPixels(MIRDANOX_ICON_DIR "/" + name + "/apps/mirdanox.png");
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        std::set<uint32_t> opaque;
        size_t partlyTransparent = 0;
        for (uint32_t pixel : icon.argb) {
            uint32_t alpha = pixel >> 24;
            if (alpha == 255) opaque.insert(pixel);
            if (alpha != 0 && alpha != 255) ++partlyTransparent;
        }
        EXPECT_EQ(partlyTransparent, 0u);
        EXPECT_EQ(opaque.size(), 2u) << "a background and an ink, nothing blended between them";
        for (uint32_t colour : opaque) EXPECT_EQ(menuColours.count(colour), 1u) << std::hex << colour;
    }
}

}  // namespace
