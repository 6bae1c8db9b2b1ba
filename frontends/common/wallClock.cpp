// The local time of day from the system clock, and the timer's tick boundaries.
#include "frontends/common/wallClock.h"

#include <ctime>

#include "platform/timer.h"

namespace {

constexpr double tickMargin = 0.0005;

}  // namespace

double wallClockSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(now.tv_nsec) * 1e-9;
}

double secondsToNextTick(double now) {
    return platform::nextTickSeconds(now) - now + tickMargin;
}
