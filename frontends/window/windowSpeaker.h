// The speaker through SDL audio: a square wave while the tone is on. The device is open only
// while a tone sounds (an open device costs time even in silence); where there is no audio
// device the program stays silent and says nothing.
#pragma once
#include <SDL.h>

#include <atomic>

class WindowSpeaker {
public:
    WindowSpeaker() = default;
    WindowSpeaker(const WindowSpeaker&) = delete;
    WindowSpeaker& operator=(const WindowSpeaker&) = delete;
    ~WindowSpeaker();

    void setTone(bool on, double hertz);

private:
    static void fill(void* speaker, Uint8* stream, int length);
    bool openDevice();

    SDL_AudioDeviceID device = 0;
    bool unavailable = false;
    bool audioStarted = false;
    int sampleRate = 48000;
    std::atomic<double> hertz{0.0};
    double phase = 0.0;  // of the wave, 0 to 1; used only by the audio thread while open
};
