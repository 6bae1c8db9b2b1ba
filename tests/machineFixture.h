// A machine in graphics mode with the font copied, for tests of the drawing primitives, and a
// way to run a small program of the test's own on a headless host.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless/headlessHost.h"
#include "platform/video.h"

class GraphicsScreen : public ::testing::Test {
protected:
    void SetUp() override;
    static uint8_t pixel(int x, int y) { return platform::video.pixels[static_cast<size_t>(y * 640 + x)]; }
    // The distinct palette indices in cell (column, row).
    static std::vector<uint8_t> indicesInCell(int column, int row);
    // The cell's pixels that are not index 0, as 16 glyph lines.
    static std::vector<uint8_t> cellBits(int column, int row);
};

// Runs `entry` on a headless host with the key script and clock given; returns the exit status.
int runOnHeadless(void (*entry)(), const std::string& keys, const std::string& clock,
                  const std::vector<std::string>& parameters = {});
