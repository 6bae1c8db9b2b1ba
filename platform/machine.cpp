// The machine as a whole: the host, a run from start to end through the exit procedure chain.
#include "platform/machine.h"

#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/runtime.h"
#include "platform/runtimeInternal.h"
#include "platform/timer.h"
#include "platform/video.h"

namespace platform {

Simulation simulation;
bool inputEnded = false;
bool insideHostWait = false;

namespace {

struct MachineState {
    Host* currentHost = nullptr;
    std::vector<std::string> parameters;
    uint32_t presentedFrame = 0;
    uint32_t presentedPalette = 0;
    bool presentedOnce = false;
    bool exiting = false;
    bool inputExhaustedTold = false;
};
MachineState machine;

}  // namespace

Host& host() {
    return *machine.currentHost;
}

const std::vector<std::string>& programParameters() {
    return machine.parameters;
}

void presentIfChanged() {
    if (machine.presentedOnce && video.frameNumber == machine.presentedFrame) return;
    machine.presentedOnce = true;
    machine.presentedFrame = video.frameNumber;
    machine.presentedPalette = video.paletteNumber;
    callHost([] {
        host().present(video);
        return 0;
    });
}

void waitOnHost(bool acceptKeys, double wakeAt) {
    presentIfChanged();
    insideHostWait = true;
    Wake wake = callHost([acceptKeys, wakeAt] { return host().waitForInput(acceptKeys, wakeAt); });
    insideHostWait = false;
    if (wake == Wake::ended || wake == Wake::interrupted) {
        // Nothing is held once input has ended for good. A modifier left held would go on
        // making the lone-modifier key, and the program would never come to the end of input.
        inputEnded = true;
        setHeldModifiers(0);
    }
    // Ended as a normal end does, at once; inside the exit procedure it only ends the waits.
    if (wake == Wake::interrupted && !machine.exiting) halt(0);
}

void keyWantedAfterInputEnded() {
    if (!machine.inputExhaustedTold) {
        machine.inputExhaustedTold = true;
        callHost([] {
            host().inputExhausted();
            return 0;
        });
    }
    // The end of input ends the program as a normal end does; inside the exit procedure it only
    // ends the wait for a key.
    if (!machine.exiting) halt(0);
}

int runMachine(Host& newHost, const std::vector<std::string>& parameters, void (*entry)()) {
    machine = MachineState();
    machine.currentHost = &newHost;
    machine.parameters = parameters;
    inputEnded = false;
    exitState = ExitState();
    resetVideo();
    resetKeyboard();
    resetTimer();
    clearFloatingPointFaults();

    try {
        entry();
        exitState.exitCode = 0;
    } catch (const ProgramEnd&) {
    }
    int status = exitState.exitCode;

    machine.exiting = true;
    while (ExitProc procedure = exitState.exitProc) {
        exitState.exitProc = nullptr;
        try {
            procedure();
        } catch (const ProgramEnd&) {
        }
    }
    machine.exiting = false;
    presentIfChanged();
    simulation = Simulation();
    callHost([status] {
        host().programEnded(status);
        return 0;
    });
    return status;
}

}  // namespace platform
