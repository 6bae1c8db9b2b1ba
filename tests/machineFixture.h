// A machine in graphics mode with the font copied, for tests of the drawing primitives, and a
// way to run a small program of the test's own on a headless host.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontends/headless/headlessHost.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "shell/shellState.h"

// A host that shows nothing and brings no input: for drawing on a machine without running it.
class NullHost : public platform::Host {
public:
    void present(const platform::Video&, const platform::ScreenDescription&) override {}
    platform::Wake waitForInput(platform::Machine&, bool, double) override { return platform::Wake::ended; }
    double secondsSinceMidnight() override { return 0; }
    void setTone(bool, double) override {}
};

class GraphicsScreen : public ::testing::Test {
protected:
    void SetUp() override;
    uint8_t pixel(int x, int y) const { return machine.video.pixels[static_cast<size_t>(y * 640 + x)]; }
    // The distinct palette indices in cell (column, row).
    std::vector<uint8_t> indicesInCell(int column, int row) const;
    // The cell's pixels that are not index 0, as 16 glyph lines.
    std::vector<uint8_t> cellBits(int column, int row) const;

    NullHost host;
    platform::Machine machine{host, {}};
    ProgramState ctx{machine};
};

// The program's state on a machine of its own on a headless host with a key script and a clock:
// a test runs its own entry on it and looks at the state and the host afterwards.
struct HeadlessProgram {
    // The clock starts at `startSeconds` since midnight.
    HeadlessProgram(const std::string& keys, double startSeconds, const std::vector<std::string>& parameters = {},
                    Simulated simulated = Simulated::nothing);
    HeadlessProgram(const HeadlessProgram&) = delete;
    HeadlessProgram& operator=(const HeadlessProgram&) = delete;

    // Runs `entry` through the machine's exit procedure; returns the exit status.
    int run(const std::function<void(ProgramState&)>& entry);

    HeadlessHost host;
    platform::Machine machine;
    ProgramState ctx;
};

// Runs `entry` on a fresh headless program with the key script and clock given; returns the
// exit status.
int runOnHeadless(const std::function<void(ProgramState&)>& entry, const std::string& keys, const std::string& clock,
                  const std::vector<std::string>& parameters = {});
