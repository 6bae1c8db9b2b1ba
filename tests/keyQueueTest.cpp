// Keys on their way in: the keyboard buffer of 15 keys, and the queue in which a front-end keeps
// the keys that do not fit yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/common/keyQueue.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "tests/machineFixture.h"

namespace {

// Reads `count` keys from the buffer (which must hold them) as their characters.
std::string readKeys(platform::Machine& machine, int count) {
    std::string characters;
    for (int i = 0; i < count; ++i) {
        platform::Keystroke key = platform::readExtendedKey(machine);
        EXPECT_EQ(key.scan, key.character - 'A' + 1) << "scan code kept with its character";
        characters += static_cast<char>(key.character);
    }
    return characters;
}

bool store(platform::Machine& machine, char character) {
    return platform::storeKey(machine, static_cast<uint8_t>(character - 'A' + 1), static_cast<uint8_t>(character));
}

}  // namespace

// Filled, partly read and filled again, so that the ring wraps: keys come out in the order they
// went in, and a key that finds the buffer full is the one dropped.
TEST(KeyboardBuffer, HoldsFifteenKeysInOrderAndDropsWhatComesBeyond) {
    NullHost host;
    platform::Machine machine(host, {});
    platform::clearFloatingPointFaults();
    std::string stored;
    for (char c = 'A'; c <= 'P'; ++c)
        if (store(machine, c)) stored += c;
    EXPECT_EQ(stored, "ABCDEFGHIJKLMNO");
    EXPECT_EQ(readKeys(machine, 4), "ABCD");
    stored.clear();
    for (char c = 'Q'; c <= 'U'; ++c)
        if (store(machine, c)) stored += c;
    EXPECT_EQ(stored, "QRST");
    EXPECT_EQ(readKeys(machine, 15), "EFGHIJKLMNOQRST");
}

// A front-end that takes many keys at once (a paste, a burst of events) keeps what the buffer
// cannot hold yet and hands it on as the program reads. (Reading more keys than the buffer
// holds would wait for a host, which this test has not: each delivery must hold.)
TEST(KeyQueue, KeysBeyondTheBufferWaitAndArriveInOrder) {
    NullHost host;
    platform::Machine machine(host, {});
    platform::clearFloatingPointFaults();
    std::vector<platform::Keystroke> keys;
    std::string typed;
    for (char c = 'A'; c < 'A' + 40; ++c) {
        keys.push_back({static_cast<uint8_t>(c), static_cast<uint8_t>(c - 'A' + 1)});
        typed += c;
    }
    KeyQueue queue;
    queue.add(keys);
    std::string arrived;
    ASSERT_TRUE(queue.deliver(machine));
    ASSERT_FALSE(queue.deliver(machine)) << "the buffer is full";
    arrived += readKeys(machine, 6);
    ASSERT_TRUE(queue.deliver(machine));
    arrived += readKeys(machine, 15);
    ASSERT_TRUE(queue.deliver(machine));
    arrived += readKeys(machine, 15);
    ASSERT_TRUE(queue.deliver(machine));
    arrived += readKeys(machine, 4);
    EXPECT_FALSE(queue.deliver(machine)) << "nothing waits";
    EXPECT_EQ(arrived, typed);
}
