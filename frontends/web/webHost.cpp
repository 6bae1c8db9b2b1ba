// The browser front-end's host: what the machine asks of it, answered by the page (page.js).
#include "frontends/web/webHost.h"

#include <emscripten.h>

#include <cmath>

#include "frontends/common/frameImage.h"
#include "frontends/common/keyNames.h"
#include "frontends/common/wallClock.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/timer.h"
#include "platform/video.h"

namespace {

constexpr double secondsPerDay = 86400.0;

// The page's side. A wait resolves on the next key (when keys are taken), or after
// `milliseconds` (never, when negative); it returns 1 when woken by the page, 0 on time.
EM_ASYNC_JS(int, pageWait, (int acceptKeys, double milliseconds),
            { return await Module.page.wait(acceptKeys != 0, milliseconds); });
EM_JS(void, pageShowFrame, (const uint32_t* rgba, int width, int height, uint32_t border), {
    const bytes = new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4));
    Module.page.showFrame(new ImageData(bytes, width, height), border);
});
EM_JS(void, pageShowText, (const char* utf8), { Module.page.showText(UTF8ToString(utf8)); });
EM_JS(void, pageSetTone, (int on, double hertz), { Module.page.setTone(on != 0, hertz); });

// 0xRRGGBB as the bytes R, G, B, A in memory, as ImageData holds them.
uint32_t canvasPixel(uint32_t rgb) {
    return 0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

}  // namespace

WebHost::WebHost(std::optional<double> clock) : fixedClock(clock) {}

void WebHost::simulate(Simulated what) {
    platform::simulation = platform::Simulation();
    switch (what) {
    case Simulated::nothing: break;
    case Simulated::dos3:
        dosMajor = 3;
        dosMinor = 30;
        break;
    case Simulated::mono: colourDisplay = false; break;
    case Simulated::overflow: platform::simulation.faultAtFirstKeyRead = platform::FloatingFault::overflow; break;
    case Simulated::invalid: platform::simulation.faultAtFirstKeyRead = platform::FloatingFault::invalid; break;
    case Simulated::divide: platform::simulation.faultAtFirstKeyRead = platform::FloatingFault::divide; break;
    case Simulated::heap: platform::simulation.heapFails = true; break;
    }
}

void WebHost::present(const platform::Video& video) {
    int width = 0, height = 0;
    frameSize(video, width, height);
    canvas.resize(static_cast<size_t>(width * height));
    renderFrameInto(video, canvas.data(), width);
    for (uint32_t& pixel : canvas) pixel = canvasPixel(pixel);
    pageShowFrame(canvas.data(), width, height, canvasPixel(platform::egaToRgb(video.border)));
    pageShowText(screenTextUtf8(decoder.see(video)).c_str());
}

double WebHost::secondsSinceMidnight() {
    return fixedClock ? *fixedClock : wallClockSeconds();
}

void WebHost::setTone(bool on, double hertz) {
    pageSetTone(on, hertz);
}

void WebHost::typeKeystroke(platform::Keystroke key) {
    queued.add({key});
}

bool WebHost::typeKey(const char* name) {
    std::optional<platform::Keystroke> key = keyByName(name);
    if (!key) return false;
    queued.add({*key});
    return true;
}

platform::Wake WebHost::waitForInput(bool acceptKeys) {
    for (;;) {
        bool modifiersChanged = heldModifiers != reportedModifiers;
        if (modifiersChanged) {
            reportedModifiers = heldModifiers;
            platform::setHeldModifiers(heldModifiers);
        }
        if (acceptKeys && (queued.deliver() || modifiersChanged)) return platform::Wake::input;
        if (fixedClock) {
            // The standing clock moves on only for a wait that takes no keys, one tick at a time.
            if (!acceptKeys) {
                *fixedClock = platform::nextTickSeconds(*fixedClock) + 1e-7;
                if (*fixedClock >= secondsPerDay) *fixedClock -= secondsPerDay;
                return platform::Wake::tick;
            }
            pageWait(true, -1);
            continue;
        }
        double milliseconds = std::ceil(secondsToNextTick(wallClockSeconds()) * 1000.0);
        if (pageWait(acceptKeys, milliseconds) == 0) return platform::Wake::tick;
    }
}
