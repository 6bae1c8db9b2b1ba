// The window front-end: the SDL window, showing frames, waiting for events.
#include "frontends/window/windowHost.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frontends/common/screenText.h"
#include "frontends/common/wallClock.h"
#include "frontends/window/windowIcon.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace {

constexpr int defaultScale = 2;
constexpr int cellWidth = platform::screenWidth / 80, cellHeight = platform::screenHeight / 30;

// The copy key: Ctrl+Shift+C, which types nothing any screen takes (the program sees Ctrl+C as
// the same key with or without Shift, and no screen uses it).
bool isCopyKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.keysym.sym != SDLK_c) return false;
    const Uint16 mod = event.key.keysym.mod;
    return (mod & KMOD_CTRL) != 0 && (mod & KMOD_SHIFT) != 0 && (mod & KMOD_ALT) == 0;
}

}  // namespace

WindowHost::WindowHost() = default;

WindowHost::~WindowHost() {
    close();
}

bool WindowHost::open(int scale, std::string& error) {
    // Where the window is not on X11, the frame is drawn on the processor into the window's own
    // picture and only the part that changed is sent to the display: no graphics driver is
    // loaded, so less memory, a faster start and next to no work while idle.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A calculator's window is no reason for the desktop to stop compositing.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (scale == 0) {
        scale = defaultScale;
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
            while (scale > 1 && (platform::screenWidth * scale > usable.w || platform::screenHeight * scale > usable.h))
                --scale;
    }
    // Shown with its first frame, not empty before it.
    window = SDL_CreateWindow("MIRDANOX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, platform::screenWidth * scale,
                              platform::screenHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_SetWindowMinimumSize(window, 160, 120);
    setWindowIcon(window);
    SDL_StartTextInput();
    x11Picture = X11Picture::attach(window);
    return true;
}

void WindowHost::close() {
    x11Picture.reset();
    if (frame != nullptr) SDL_FreeSurface(frame);
    frame = nullptr;
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    window = nullptr;
    shownYet = false;
    exposedBeforeFirstFrame = 0;
}

void WindowHost::programEnded(int) {
    close();
}

double WindowHost::secondsSinceMidnight() {
    return wallClockSeconds();
}

// --- Showing frames --------------------------------------------------------------------------

void WindowHost::present(const platform::Video& video, const platform::ScreenDescription& /*description*/) {
    if (window == nullptr) return;
    bool showing = !shownYet;
    if (showing) {
        SDL_ShowWindow(window);
        shownYet = true;
        // The window's first news that it is uncovered was sent as it was shown, before this first
        // frame: the frame that follows covers it, so it is not drawn a second time.
        SDL_PumpEvents();
        std::array<SDL_Event, 16> pending{};
        int count = SDL_PeepEvents(pending.data(), static_cast<int>(pending.size()), SDL_PEEKEVENT, SDL_WINDOWEVENT,
                                   SDL_WINDOWEVENT);
        for (int i = 0; i < count; ++i)
            if (pending[static_cast<size_t>(i)].window.event == SDL_WINDOWEVENT_EXPOSED) ++exposedBeforeFirstFrame;
    }
    if (x11Picture) {
        showOnX11(video, showing);
        shownMode = video.mode;
        return;
    }
    int width = 0, height = 0;
    frameSize(video, width, height);
    if (frame == nullptr || frame->w != width || frame->h != height) {
        if (frame != nullptr) SDL_FreeSurface(frame);
        frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
        shownValid = false;
        if (frame == nullptr) return;
    }
    bool whole = !shownValid || video.border != shownBorder || video.mode != shownMode;
    auto* rgb = static_cast<uint32_t*>(frame->pixels);
    int pitch = frame->pitch / 4;
    // Only the pixels that took another colour are sent on (a blink is one cell).
    ChangedPixels changed{0, 0, width - 1, height - 1};
    if (video.mode == platform::graphicsMode) {
        std::array<uint32_t, 16> colours{};
        for (size_t i = 0; i < 16; ++i) colours[i] = platform::egaToRgb(video.palette[i]);
        changed = redrawChangedRows(video, shown, !shownValid, colours, rgb, pitch);
    } else {
        renderFrameInto(video, rgb, pitch);
    }
    shownValid = true;
    shown.take(video);
    shownMode = video.mode;
    shownBorder = video.border;
    if (!whole && !changed.any()) return;
    draw(changed.any()
             ? SDL_Rect{changed.left, changed.top, changed.right - changed.left + 1, changed.bottom - changed.top + 1}
             : SDL_Rect{},
         whole);
}

// The whole frame again, the window having been uncovered or resized.
void WindowHost::redrawWhole(const platform::Video& video) {
    if (!x11Picture) {
        draw({}, true);
        return;
    }
    if (shownYet) showOnX11(video, true);
}

// The frame (all of it when `whole`, else what changed) at the window's present size.
void WindowHost::showOnX11(const platform::Video& video, bool whole) {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSizeInPixels(window, &windowWidth, &windowHeight);
    x11Picture->show(video, windowWidth, windowHeight, whole);
}

// The part of the frame (all of it, on the border colour, when `whole`) onto the window at the
// largest integer scale that fits, centred; only what was drawn is sent to the display.
void WindowHost::draw(SDL_Rect part, bool whole) {
    SDL_Surface* target = window != nullptr && frame != nullptr && shownValid ? SDL_GetWindowSurface(window) : nullptr;
    if (target == nullptr) return;
    FramePlacement place = placeFrame(target->w, target->h, frame->w, frame->h);
    if (whole) {
        uint32_t border = platform::egaToRgb(shownBorder);
        SDL_FillRect(target, nullptr,
                     SDL_MapRGB(target->format, static_cast<Uint8>(border >> 16), static_cast<Uint8>(border >> 8),
                                static_cast<Uint8>(border)));
        part = {0, 0, frame->w, frame->h};
    }
    SDL_Rect scaled{place.x + part.x * place.scale, place.y + part.y * place.scale, part.w * place.scale,
                    part.h * place.scale};
    SDL_Rect onWindow{0, 0, target->w, target->h}, sent{};
    bool visible = SDL_IntersectRect(&scaled, &onWindow, &sent) == SDL_TRUE;
    SDL_BlitScaled(frame, &part, target, &scaled);
    if (whole) {
        SDL_UpdateWindowSurface(window);
    } else if (visible) {
        SDL_UpdateWindowSurfaceRects(window, &sent, 1);
    }
}

// --- Waiting for events ------------------------------------------------------------------------

void WindowHost::handle(const SDL_Event& event, const platform::Machine& machine) {
    switch (event.type) {
    case SDL_QUIT: ended = true; return;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED && exposedBeforeFirstFrame > 0)
            --exposedBeforeFirstFrame;
        else if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            redrawWhole(machine.video);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL: handlePointer(event, machine); return;
    default: break;
    }
    if (isCopyKey(event)) {
        SDL_SetClipboardText(screenTextUtf8(seeScreen(machine.video)).c_str());
        return;
    }
    std::vector<platform::Keystroke> typed;
    keys.handle(event, typed);
    queued.add(typed);
}

// A left click on the picture, as the cell under it, or a wheel notch, handed to the pointer
// keys with the screen they were made on. Only the graphics screen has cells to click.
void WindowHost::handlePointer(const SDL_Event& event, const platform::Machine& machine) {
    const platform::ScreenDescription& shownDescription = machine.description;
    if (event.type == SDL_MOUSEWHEEL) {
        int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        for (; notches > 0; --notches) pointer.wheel(shownDescription, true);
        for (; notches < 0; ++notches) pointer.wheel(shownDescription, false);
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT || shownMode != platform::graphicsMode || window == nullptr) return;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSizeInPixels(window, &windowWidth, &windowHeight);
    FramePlacement place = placeFrame(windowWidth, windowHeight, platform::screenWidth, platform::screenHeight);
    const int x = event.button.x - place.x, y = event.button.y - place.y;
    if (x < 0 || y < 0 || x >= place.width || y >= place.height) return;
    pointer.click(shownDescription, x / place.scale / cellWidth, y / place.scale / cellHeight);
}

platform::Wake WindowHost::waitForInput(platform::Machine& machine, bool acceptKeys, double wakeAt) {
    for (;;) {
        uint16_t modifiers = keys.heldModifiers();
        bool modifiersChanged = modifiers != reportedModifiers;
        if (modifiersChanged) {
            reportedModifiers = modifiers;
            platform::setHeldModifiers(machine, modifiers);
        }
        if (acceptKeys) {
            if (queued.deliver(machine) || modifiersChanged) return platform::Wake::input;
            // The pointer's next key, judged against the screen as its last key left it.
            if (auto key = pointer.next(machine.description)) {
                platform::storeKey(machine, key->scan, key->character);
                return platform::Wake::input;
            }
            if (ended) return platform::Wake::ended;  // after the keys typed before the close
        }
        // Measured on the clock the machine reads, and rounded up to whole milliseconds: a sleep
        // that ended a moment before the tick would cost a second wake-up for nothing.
        double sleep = secondsUntilWake(wakeAt, secondsSinceMidnight());
        if (sleep <= 0) return platform::Wake::tick;
        SDL_Event event;
        int got = std::isinf(sleep) ? SDL_WaitEvent(&event)
                                    : SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(sleep * 1000.0)));
        if (got == 0) continue;
        handle(event, machine);
        while (SDL_PollEvent(&event) != 0) handle(event, machine);
    }
}
