// Keys a front-end has taken from its device but the 15-key keyboard buffer cannot hold yet:
// they wait here, in order, instead of being dropped.
#pragma once
#include <deque>
#include <vector>

#include "platform/keyboard.h"
#include "platform/machine.h"

class KeyQueue {
public:
    void add(const std::vector<platform::Keystroke>& keys) { waiting.insert(waiting.end(), keys.begin(), keys.end()); }

    // Moves as many keys as the machine's keyboard buffer takes; true when at least one moved.
    bool deliver(platform::Machine& machine) {
        bool delivered = false;
        while (!waiting.empty() && platform::storeKey(machine, waiting.front().scan, waiting.front().character)) {
            waiting.pop_front();
            delivered = true;
        }
        return delivered;
    }

private:
    std::deque<platform::Keystroke> waiting;
};
