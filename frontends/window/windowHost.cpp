// The window front-end: the SDL window and renderer, showing frames, waiting for events.
#include "frontends/window/windowHost.h"

#include <algorithm>
#include <cstring>

#include "frontends/common/wallClock.h"
#include "platform/keyboard.h"
#include "platform/video.h"

namespace {

constexpr int defaultScale = 2;

}  // namespace

FramePlacement placeFrame(int outputWidth, int outputHeight, int frameWidth, int frameHeight) {
    int scale = std::max(1, std::min(outputWidth / frameWidth, outputHeight / frameHeight));
    int width = frameWidth * scale, height = frameHeight * scale;
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height, scale};
}

WindowHost::WindowHost() : shown(std::make_unique<platform::Video>()) {}

WindowHost::~WindowHost() {
    close();
}

bool WindowHost::open(int scale, std::string& error) {
    // A 640 x 480 picture scaled by whole numbers is cheap to draw on the processor, and drawing it
    // so loads no graphics driver: less memory, a faster start, next to no work while idle. The
    // environment (SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION) can still choose otherwise.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    window = SDL_CreateWindow("MIRDANOX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, platform::screenWidth * scale,
                              platform::screenHeight * scale, SDL_WINDOW_RESIZABLE);
    if (window != nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) {
        error = SDL_GetError();
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window, 160, 120);
    SDL_StartTextInput();
    return true;
}

void WindowHost::close() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
}

void WindowHost::programEnded(int) {
    close();
}

double WindowHost::secondsSinceMidnight() {
    return wallClockSeconds();
}

// --- Showing frames --------------------------------------------------------------------------

bool WindowHost::sameAsShown(const platform::Video& video) const {
    const platform::Video& last = *shown;
    return shownValid && video.mode == last.mode && video.palette == last.palette && video.border == last.border &&
           video.pixels == last.pixels && std::memcmp(video.text.data(), last.text.data(), sizeof video.text) == 0;
}

bool WindowHost::uploadFrame() {
    int width = 0, height = 0, textureWidth = 0, textureHeight = 0;
    frameSize(*shown, width, height);
    if (texture != nullptr) SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    if (texture == nullptr || textureWidth != width || textureHeight != height) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (texture == nullptr) return false;
    }
    void* rgb = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &rgb, &pitch) != 0) return false;
    renderFrameInto(*shown, static_cast<uint32_t*>(rgb), pitch / 4);
    SDL_UnlockTexture(texture);
    return true;
}

void WindowHost::draw() {
    if (renderer == nullptr || texture == nullptr) return;
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    FramePlacement place = placeFrame(outputWidth, outputHeight, width, height);
    uint32_t border = platform::egaToRgb(shown->border);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(border >> 16), static_cast<Uint8>(border >> 8),
                           static_cast<Uint8>(border), 255);
    SDL_RenderClear(renderer);
    SDL_Rect target{place.x, place.y, place.width, place.height};
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
}

void WindowHost::present(const platform::Video& video) {
    if (renderer == nullptr || sameAsShown(video)) return;
    *shown = video;
    shownValid = uploadFrame();
    draw();
}

// --- Waiting for events ------------------------------------------------------------------------

bool WindowHost::deliverQueuedKeys() {
    bool delivered = false;
    while (!queued.empty() && platform::storeKey(queued.front().scan, queued.front().character)) {
        queued.pop_front();
        delivered = true;
    }
    return delivered;
}

void WindowHost::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: ended = true; return;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) draw();
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        if (shownValid) shownValid = uploadFrame();
        draw();
        return;
    default: break;
    }
    std::vector<platform::Keystroke> typed;
    keys.handle(event, typed);
    queued.insert(queued.end(), typed.begin(), typed.end());
}

platform::Wake WindowHost::waitForInput(bool acceptKeys) {
    Uint64 tickAt = SDL_GetTicks64() + static_cast<Uint64>(secondsToNextTick(secondsSinceMidnight()) * 1000.0 + 1.0);
    for (;;) {
        uint16_t modifiers = keys.heldModifiers();
        bool modifiersChanged = modifiers != reportedModifiers;
        if (modifiersChanged) {
            reportedModifiers = modifiers;
            platform::setHeldModifiers(modifiers);
        }
        if (acceptKeys) {
            if (deliverQueuedKeys() || modifiersChanged) return platform::Wake::input;
            if (ended) return platform::Wake::ended;  // after the keys typed before the close
        }
        Uint64 now = SDL_GetTicks64();
        if (now >= tickAt) return platform::Wake::tick;
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(tickAt - now)) == 0) continue;
        handle(event);
        while (SDL_PollEvent(&event) != 0) handle(event);
    }
}
