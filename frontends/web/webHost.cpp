// The browser front-end's host: what the machine asks of it, answered by the page (page.js).
#include "frontends/web/webHost.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "frontends/common/designLink.h"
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
// The screen's text, a changed line at a time; then how many lines it has now.
EM_JS(void, pageShowLine, (int row, const char* utf8), { Module.page.showLine(row, UTF8ToString(utf8)); });
EM_JS(void, pageLinesShown, (int rows), { Module.page.linesShown(rows); });
EM_JS(void, pageSetTone, (int on, double hertz), { Module.page.setTone(on != 0, hertz); });
// The words for the page's live region, and the fragment of the design on the screen.
EM_JS(void, pageAnnounce, (const char* utf8), { Module.page.announce(UTF8ToString(utf8)); });
EM_JS(void, pageShowLink, (const char* fragment), { Module.page.showLink(UTF8ToString(fragment)); });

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
    faults = answers.faults;
}

// Only the rows that changed go to the canvas (a blink is one cell high), and the text only
// when a character changed: an idle page does next to nothing.
void WebHost::present(const platform::Video& video, const platform::ScreenDescription& description) {
    if (peekedClock) mayPeek = false;  // the pass on the peeked time drew the clock
    describe(description);
    int width = 0, height = 0;
    frameSize(video, width, height);
    auto pixels = static_cast<size_t>(width * height);
    bool fresh = shown.size() != pixels || !shownFrame.follows(video) || video.mode != shownMode;
    if (!fresh && shownFrame.unchanged(video)) return;
    shown.resize(pixels);
    ChangedPixels changed;
    if (video.mode == platform::graphicsMode) {
        std::array<uint32_t, 16> colours{};
        for (size_t i = 0; i < 16; ++i) colours[i] = canvasPixel(platform::egaToRgb(video.palette[i]));
        changed = redrawChangedRows(video, shownFrame, fresh, colours, shown.data(), width);
    } else {
        std::vector<uint32_t> rgb(pixels);
        renderFrameInto(video, rgb.data(), width);
        for (size_t i = 0; i < pixels; ++i) shown[i] = canvasPixel(rgb[i]);
        changed = {0, 0, width - 1, height - 1};
    }
    shownFrame.take(video);
    shownMode = video.mode;
    uint32_t border = canvasPixel(platform::egaToRgb(video.border));
    if (changed.any() || border != shownBorder) {
        int top = changed.any() ? changed.top : 0, rows = changed.any() ? changed.bottom - changed.top + 1 : 1;
        pageShowFrame(&shown[static_cast<size_t>(top * width)], width, height, top, rows, border);
        shownBorder = border;
    }
    showText(video);
}

// A line's text follows from its own cells and, for large letters, the rows beside it: only the
// lines about the rows that changed are looked at again.
void WebHost::showText(const platform::Video& video) {
    SeenScreen seen = decoder.see(video);
    bool whole = !textFrame.follows(video) || video.mode != platform::graphicsMode ||
                 shownLines.size() != static_cast<size_t>(seen.rows);
    shownLines.resize(static_cast<size_t>(seen.rows));
    bool changed = false;
    for (int row = 0; row < seen.rows; ++row) {
        bool near = whole;
        for (int beside = std::max(0, row - 1); !near && beside <= std::min(row + 1, seen.rows - 1); ++beside)
            near = textFrame.rowChanged(video, beside);
        if (!near) continue;
        std::string line = screenRowUtf8(seen, row);
        std::string& shownLine = shownLines[static_cast<size_t>(row)];
        if (line == shownLine && !whole) continue;
        pageShowLine(row, line.c_str());
        shownLine = std::move(line);
        changed = true;
    }
    if (changed) pageLinesShown(seen.rows);
    textFrame.take(video);
}

// Said and linked only when it changed: a blink of the cursor says nothing and keeps the address.
void WebHost::describe(const platform::ScreenDescription& description) {
    if (std::string words = announcer.next(description); !words.empty()) pageAnnounce(words.c_str());
    std::optional<std::string> link = designFragment(description);
    if (link && link != shownLink) {
        shownLink = link;
        pageShowLink(link->c_str());
    }
    shownDescription = description;
}

double WebHost::secondsSinceMidnight() {
    if (peekedClock) return *peekedClock;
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

platform::Wake WebHost::waitForInput(platform::Machine& machine, bool acceptKeys, double wakeAt) {
    peekedClock.reset();
    for (;;) {
        bool modifiersChanged = heldModifiers != reportedModifiers;
        if (modifiersChanged) {
            reportedModifiers = heldModifiers;
            platform::setHeldModifiers(machine, heldModifiers);
        }
        if (acceptKeys && (queued.deliver(machine) || modifiersChanged)) {
            mayPeek = false;
            return platform::Wake::input;
        }
        // A click's keys one at a time, each for the screen the one before it left.
        if (acceptKeys && pointer.busy())
            if (std::optional<platform::Keystroke> key = pointer.next(machine.description))
                if (platform::storeKey(machine, key->scan, key->character)) {
                    mayPeek = false;
                    return platform::Wake::input;
                }
        if (fixedClock) {
            // The standing clock moves on only for a wait that takes no keys, one tick at a time.
            if (!acceptKeys) {
                *fixedClock = platform::nextTickSeconds(*fixedClock) + 1e-7;
                if (*fixedClock >= secondsPerDay) *fixedClock -= secondsPerDay;
                return platform::Wake::tick;
            }
            // A key wait on a standing clock ends only with a key, and the program draws the clock
            // once a wait has come to its time: the first screen would show no clock until the
            // first key, where the headless front-end, at the end of its keys, shows it. So the
            // key waits of a run, before any key, end on time while that time is within the
            // second the clock stands at, until a pass on that time has drawn something (the
            // clock): the program sees that time for one pass, and the clock then stands where it
            // stood, so the keys that follow meet the screen and the blink phase that they meet
            // on the headless front-end.
            double woken = wakeAt + 1e-7;  // within the tick that the wait asked for
            if (mayPeek && std::isfinite(wakeAt) && std::floor(woken) == std::floor(*fixedClock)) {
                peekedClock = woken;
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
