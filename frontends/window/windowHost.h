// The window front-end (SDL2): the 640 x 480 frame pixel-exact at an integer scale on the border
// colour, keys from the keyboard layout, the speaker as a square wave.
//   [X] Keys: every key of the key table, characters as the layout types them, Alt+letter and
//       Alt+digit, F1..F12 (also with Shift, Ctrl, Alt), grey keys with 0xE0;
//   [X] Held modifiers: right Shift, Ctrl, Alt, Caps/Num/Scroll Lock; [X] Clock: real;
//   [X] Sound: square wave (silent without an audio device); [X] Colour: the palette;
//   [X] Mouse: left clicks and the wheel as the screen's keys (PointerKeys);
//   [X] Clipboard: Ctrl+Shift+C copies the screen as text.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "frontends/common/frameImage.h"
#include "frontends/common/keyQueue.h"
#include "frontends/common/pointerKeys.h"
#include "frontends/window/framePlacement.h"
#include "frontends/window/windowKeys.h"
#include "frontends/window/windowSpeaker.h"
#include "frontends/window/x11Picture.h"
#include "platform/description.h"
#include "platform/host.h"

class WindowHost : public platform::Host {
public:
    WindowHost();
    ~WindowHost() override;

    // Opens the window at `scale` (0: 2, or less when the screen is too small for it); false
    // with `error` set when there is no display to open it on.
    bool open(int scale, std::string& error);
    void close();

    void present(const platform::Video& video, const platform::ScreenDescription& description) override;
    platform::Wake waitForInput(platform::Machine& machine, bool acceptKeys, double wakeAt) override;
    double secondsSinceMidnight() override;
    void setTone(bool on, double hertz) override { speaker.setTone(on, hertz); }
    void programEnded(int status) override;

private:
    void handle(const SDL_Event& event, const platform::Machine& machine);
    void handlePointer(const SDL_Event& event, const platform::Machine& machine);
    void draw(SDL_Rect part, bool whole);
    void redrawWhole(const platform::Video& video);
    void showOnX11(const platform::Video& video, bool whole);

    SDL_Window* window = nullptr;
    bool shownYet = false;            // the window stays hidden until its first frame is ready
    int exposedBeforeFirstFrame = 0;  // uncoverings the first frame already repaired
    // On X11 the frame is drawn straight on the window; elsewhere through SDL's window surface.
    std::unique_ptr<X11Picture> x11Picture;
    SDL_Surface* frame = nullptr;  // the frame in RGB, unscaled, for the window surface
    // The machine's frame behind `frame`.
    bool shownValid = false;
    platform::FrameSeen shown;
    uint8_t shownMode = 0, shownBorder = 0;
    WindowKeys keys;
    KeyQueue queued;      // keys beyond what the keyboard buffer holds
    PointerKeys pointer;  // the keys of the last click or wheel notch, given one a wait
    uint16_t reportedModifiers = 0;
    bool ended = false;  // the window was closed
    WindowSpeaker speaker;
};
