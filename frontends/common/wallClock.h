// The real clock of the interactive front-ends: the local time of day, and how long until the
// machine's tick count next moves on.
#pragma once

// Seconds since local midnight, with fractions.
double wallClockSeconds();

// Seconds from `now` (seconds since midnight) until floor(now x 1193182 / 65536) next changes,
// a little more so that the tick has surely moved on when a sleep of this length ends.
double secondsToNextTick(double now);
