// The browser front-end's host: the frame into the page's canvas, the screen as text beside it,
// keys from the page, the speaker through Web Audio, the local clock. The program runs as one
// thread whose waits yield to the browser (Asyncify), so an idle page does nothing until the
// next key or tick.
//   [X] Keys: the page's keyboard by the PC keyboard's rules (webKeys), the touch pad by the
//       key table's names;
//   [X] Held modifiers: Shift, Ctrl, Alt, Caps/Num/Scroll Lock; [X] Clock: real, or one that
//       stands still (for checks that compare with the headless front-end);
//   [X] Sound: square wave through Web Audio; [X] Colour: the palette.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontends/common/announcer.h"
#include "frontends/common/keyQueue.h"
#include "frontends/common/options.h"
#include "frontends/common/pointerKeys.h"
#include "frontends/common/screenText.h"
#include "platform/description.h"
#include "platform/host.h"
#include "platform/video.h"

class WebHost : public platform::Host {
public:
    // `fixedClock`: seconds since midnight at which the clock stands, moving on only by the ticks
    // that the program waits out without taking keys (as the headless front-end's clock does).
    explicit WebHost(std::optional<double> fixedClock);

    void present(const platform::Video& video, const platform::ScreenDescription& description) override;
    platform::Wake waitForInput(platform::Machine& machine, bool acceptKeys, double wakeAt) override;
    double secondsSinceMidnight() override;
    void setTone(bool on, double hertz) override;
    bool hasColourDisplay() override { return colourDisplay; }
    uint8_t dosMajorVersion() override { return dosMajor; }
    uint8_t dosMinorVersion() override { return dosMinor; }

    // Sets this host and the machine up for a run that meets `what`.
    void simulate(Simulated what);
    platform::Simulation faults;  // what the machine of the next run is to meet

    // A key from the page, by its name in the key table; false for a name it does not know.
    bool typeKey(const char* name);
    void typeKeystroke(platform::Keystroke key);
    void holdModifiers(uint16_t bits) { heldModifiers = bits; }
    // A click or tap on a cell of the screen last shown, and a notch of the wheel: the keys they
    // stand for are delivered at the next waits.
    void click(int column, int row) { pointer.click(shownDescription, column, row); }
    void wheel(bool up) { pointer.wheel(shownDescription, up); }

private:
    std::optional<double> fixedClock;
    // The wake time a standing clock shows for one pass of the program (see waitForInput).
    std::optional<double> peekedClock;
    bool mayPeek = true;  // until the first key or the one peek
    bool colourDisplay = true;
    uint8_t dosMajor = 7, dosMinor = 10;
    KeyQueue queued;
    uint16_t heldModifiers = 0, reportedModifiers = 0;
    std::vector<uint32_t> shown;     // RGBA bytes as the canvas takes them, as on the page
    platform::FrameSeen shownFrame;  // the machine's frame behind `shown`
    uint8_t shownMode = 0;
    uint32_t shownBorder = 0;
    void showText(const platform::Video& video);
    std::vector<std::string> shownLines;  // the screen's text as on the page
    platform::FrameSeen textFrame;        // the frame behind `shownLines`
    ScreenDecoder decoder;
    // What the page says beyond the picture: the screen reader's words, the design's link.
    void describe(const platform::ScreenDescription& description);
    platform::ScreenDescription shownDescription;
    Announcer announcer;
    std::optional<std::string> shownLink;  // none yet: the first screen sets the address
    PointerKeys pointer;
};
