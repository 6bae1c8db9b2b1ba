// The browser front-end's host: what the machine asks of it, answered by the page (page.js).
#include "frontends/web/webHost.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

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
// Rows `top` to `top + rows - 1` of a frame of `width` x `height`, RGBA.
EM_JS(void, pageShowFrame, (const uint32_t* rgba, int width, int height, int top, int rows, uint32_t border), {
    const bytes = new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * rows * 4));
    Module.page.showFrame(new ImageData(bytes, width, rows), width, height, top, border);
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
    const MachineAnswers answers = applySimulation(what);
    colourDisplay = answers.colourDisplay;
    dosMajor = answers.dosMajor;
    dosMinor = answers.dosMinor;
}

// Only the rows that changed go to the canvas (a blink is one cell high), and the text only
// when a character changed: an idle page does next to nothing.
void WebHost::present(const platform::Video& video) {
    // A screen written again with what it showed (the clock at every tick) costs one comparison.
    if (last && last->mode == video.mode && last->palette == video.palette && last->border == video.border &&
        last->pixels == video.pixels && std::memcmp(last->text.data(), video.text.data(), sizeof video.text) == 0)
        return;
    if (!last) last = std::make_unique<platform::Video>();
    *last = video;
    int width = 0, height = 0;
    frameSize(video, width, height);
    size_t pixels = static_cast<size_t>(width * height);
    bool resized = canvas.size() != pixels;
    canvas.resize(pixels);
    shown.resize(pixels);
    renderFrameInto(video, canvas.data(), width);
    int top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = &canvas[static_cast<size_t>(y * width)];
        for (int x = 0; x < width; ++x) row[x] = canvasPixel(row[x]);
        if (resized || std::memcmp(row, &shown[static_cast<size_t>(y * width)], static_cast<size_t>(width) * 4) != 0) {
            top = std::min(top, y);
            bottom = y;
        }
    }
    uint32_t border = canvasPixel(platform::egaToRgb(video.border));
    if (bottom >= 0 || border != shownBorder) {
        if (bottom < 0) top = bottom = 0;
        pageShowFrame(&canvas[static_cast<size_t>(top * width)], width, height, top, bottom - top + 1, border);
        shownBorder = border;
        canvas.swap(shown);
    }
    std::string text = screenTextUtf8(decoder.see(video));
    if (text != shownText) {
        pageShowText(text.c_str());
        shownText = std::move(text);
    }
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

platform::Wake WebHost::waitForInput(bool acceptKeys, double wakeAt) {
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
        double sleep = secondsUntilWake(wakeAt, wallClockSeconds());
        double milliseconds = std::isfinite(sleep) ? std::ceil(sleep * 1000.0) : -1.0;
        if (pageWait(acceptKeys, milliseconds) == 0) return platform::Wake::tick;
    }
}
