// The tone as 16-bit mono samples filled in by SDL's audio thread.
#include "frontends/window/windowSpeaker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

namespace {

// About an eighth of the 16-bit range, to either side of zero.
constexpr int16_t amplitude = 4000;

// Sound libraries report a missing device on the standard error themselves; a program without
// sound has nothing to say about it, so their words go nowhere while the device is sought.
class QuietStandardError {
public:
    QuietStandardError() : saved(dup(STDERR_FILENO)) {
        int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirected only if the old descriptor was saved, since otherwise it could not be put
        // back.
        if (saved >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) close(nowhere);
    }
    ~QuietStandardError() {
        if (saved < 0) return;
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved;
};

}  // namespace

// The device goes first: closing it ends the callbacks, which use this object.
WindowSpeaker::~WindowSpeaker() {
    if (device != 0) SDL_CloseAudioDevice(device);
    if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on SDL's audio thread. `length` counts bytes, two a sample. The phase carries over from one
// buffer to the next, so the wave has no break there: 480 Hz at 48000 samples a second steps by
// 0.01, about 50 samples high and 50 low.
void WindowSpeaker::fill(void* self, Uint8* stream, int length) {
    auto& speaker = *static_cast<WindowSpeaker*>(self);
    double step = speaker.hertz.load() / speaker.sampleRate;
    auto* samples = reinterpret_cast<int16_t*>(stream);
    for (int i = 0; i < length / 2; ++i) {
        samples[i] = speaker.phase < 0.5 ? amplitude : static_cast<int16_t>(-amplitude);
        speaker.phase += step;
        if (speaker.phase >= 1.0) speaker.phase -= 1.0;
    }
}

bool WindowSpeaker::openDevice() {
    QuietStandardError quiet;
    if (!audioStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        audioStarted = true;
    }
    SDL_AudioSpec wanted{}, got{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = fill;
    wanted.userdata = this;
    // Only the rate may differ from what was asked; SDL converts the rest, so `fill` can count on
    // 16-bit mono. The device opens paused, so the rate is stored before `fill` first needs it.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) return false;
    sampleRate = got.freq;
    return true;
}

void WindowSpeaker::setTone(bool on, double toneHertz) {
    // After one failure to open, no later tone tries again.
    if (unavailable) return;
    if (!on) {
        if (device != 0) SDL_CloseAudioDevice(device);
        device = 0;
        return;
    }
    // Atomic, so a new pitch reaches a device already playing at its next buffer, without
    // reopening it.
    hertz = toneHertz;
    if (device == 0) {
        phase = 0.0;
        if (!openDevice()) {
            unavailable = true;
            return;
        }
    }
    SDL_PauseAudioDevice(device, 0);
}
