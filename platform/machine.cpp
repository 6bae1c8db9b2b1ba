// The machine as a whole: the host, a run from start to end through the exit procedure chain.
#include "platform/machine.h"

#include "platform/host.h"
#include "platform/runtimeInternal.h"

namespace platform {

namespace {

void takeEnd(ExitState& exitState, const ProgramEnd& end) {
    exitState.exitCode = end.exitCode;
    exitState.errorSegment = end.errorSegment;
    exitState.errorOffset = end.errorOffset;
}

}  // namespace

Machine::Machine(Host& newHost, std::vector<std::string> newParameters, Simulation newSimulation, FileFolder newFiles)
    : host(newHost), parameters(std::move(newParameters)), simulation(newSimulation), files(std::move(newFiles)) {
    resetVideo(video);
}

void presentIfChanged(Machine& machine) {
    RunState& run = machine.run;
    if (run.presentedOnce && machine.video.frameNumber == run.presentedFrame) return;
    run.presentedOnce = true;
    run.presentedFrame = machine.video.frameNumber;
    callHost([&machine] {
        machine.host.present(machine.video, machine.description);
        return 0;
    });
}

void waitOnHost(Machine& machine, bool acceptKeys, double wakeAt) {
    presentIfChanged(machine);
    RunState& run = machine.run;
    run.insideHostWait = true;
    Wake wake = callHost([&] { return machine.host.waitForInput(machine, acceptKeys, wakeAt); });
    run.insideHostWait = false;
    if (wake == Wake::ended || wake == Wake::interrupted) {
        // Nothing is held once input has ended for good. A modifier left held would go on
        // making the lone-modifier key, and the program would never come to the end of input.
        run.inputEnded = true;
        setHeldModifiers(machine, 0);
    }
    // Ended as a normal end does, at once; inside the exit procedure it only ends the waits.
    if (wake == Wake::interrupted && !run.exiting) halt(0);
}

void keyWantedAfterInputEnded(Machine& machine) {
    RunState& run = machine.run;
    if (!run.inputExhaustedTold) {
        run.inputExhaustedTold = true;
        callHost([&machine] {
            machine.host.inputExhausted();
            return 0;
        });
    }
    // The end of input ends the program as a normal end does; inside the exit procedure it only
    // ends the wait for a key.
    if (!run.exiting) halt(0);
}

uint8_t displayCombinationCode(Machine& machine) {
    return callHost([&machine] { return machine.host.hasColourDisplay(); }) ? 8 : 7;
}

int runMachine(Machine& machine, const std::function<void()>& entry) {
    ExitState& exitState = machine.exitState;
    clearFloatingPointFaults();
    try {
        entry();
        exitState.exitCode = 0;
    } catch (const ProgramEnd& end) {
        takeEnd(exitState, end);
    }
    int status = exitState.exitCode;

    machine.run.exiting = true;
    while (exitState.exitProc) {
        ExitProc procedure = std::move(exitState.exitProc);
        exitState.exitProc = nullptr;
        try {
            procedure();
        } catch (const ProgramEnd& end) {
            takeEnd(exitState, end);
        }
    }
    machine.run.exiting = false;
    presentIfChanged(machine);
    callHost([&machine, status] {
        machine.host.programEnded(status);
        return 0;
    });
    return status;
}

}  // namespace platform
