// The local time of day from the system clock, and how long until a wait of the machine ends.
#include "frontends/common/wallClock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/host.h"

namespace {

constexpr double tickMargin = 0.0005;
constexpr double secondsPerDay = 86400.0;

}  // namespace

double wallClockSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(now.tv_nsec) * 1e-9;
}

double secondsUntilWake(double wakeAt, double now) {
    if (std::isinf(wakeAt)) return wakeAt;
    double seconds = wakeAt - now;
    // Read on either side of midnight, the two are a day apart; a wait is always far shorter.
    if (seconds > secondsPerDay / 2) seconds -= secondsPerDay;
    if (seconds < -secondsPerDay / 2) seconds += secondsPerDay;
    return std::max(0.0, seconds + tickMargin);
}
