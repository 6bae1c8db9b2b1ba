// The fixtures shared by the tests of the machine and the screen primitives.
#include "tests/machineFixture.h"

#include <algorithm>

#include "frontends/common/options.h"
#include "screen/textScreen.h"

// Prepares a machine for drawing tests and reads its pixels back by text cell, 8 wide and 16 high.
// For whole programs it builds a host from a key script, then the machine and state on top of it.
// The test's entry runs through that machine, which yields the exit status.
void GraphicsScreen::SetUp() {
    platform::setVideoMode(machine.video, platform::graphicsMode);
    fontCopy(ctx);
}

std::vector<uint8_t> GraphicsScreen::indicesInCell(int column, int row) const {
    std::vector<uint8_t> found;
    for (int y = row * 16; y < row * 16 + 16; ++y)
        for (int x = column * 8; x < column * 8 + 8; ++x)
            if (std::find(found.begin(), found.end(), pixel(x, y)) == found.end()) found.push_back(pixel(x, y));
    // Sorted, the result no longer depends on where in the cell an index first appears.
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<uint8_t> GraphicsScreen::cellBits(int column, int row) const {
    std::vector<uint8_t> lines;
    for (int y = row * 16; y < row * 16 + 16; ++y) {
        uint8_t bits = 0;
        // The leftmost pixel takes the top bit: pixels 0 and 7 set give 0x80 | 0x01 = 0x81.
        for (int x = 0; x < 8; ++x)
            if (pixel(column * 8 + x, y) != 0) bits |= static_cast<uint8_t>(0x80 >> x);
        lines.push_back(bits);
    }
    return lines;
}

namespace {

std::vector<ScriptStep> scriptOf(const std::string& keys) {
    std::string error;
    auto script = parseKeyScript(keys, error);
    EXPECT_TRUE(script.has_value()) << error;
    // A script that does not parse fails the test but still yields an empty script to build the
    // host from.
    return script.value_or(std::vector<ScriptStep>{});
}

platform::Simulation faultsOf(Simulated simulated) {
    return applySimulation(simulated).faults;
}

}  // namespace

HeadlessProgram::HeadlessProgram(const std::string& keys, double startSeconds,
                                 const std::vector<std::string>& parameters, Simulated simulated)
    : host(scriptOf(keys), {}, startSeconds), machine(host, parameters, faultsOf(simulated)), ctx(machine) {
    host.simulate(simulated);
}

int HeadlessProgram::run(const std::function<void(ProgramState&)>& entry) {
    return platform::runMachine(machine, [this, &entry] { entry(ctx); });
}

int runOnHeadless(const std::function<void(ProgramState&)>& entry, const std::string& keys, const std::string& clock,
                  const std::vector<std::string>& parameters) {
    // A clock that does not parse starts the run at midnight.
    HeadlessProgram program(keys, parseClock(clock).value_or(0), parameters);
    return program.run(entry);
}
