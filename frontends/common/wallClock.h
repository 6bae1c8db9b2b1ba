// The real clock of the interactive front-ends: the local time of day, and how long until the
// machine's tick count next moves on.
#pragma once

// Seconds since local midnight, with fractions.
double wallClockSeconds();

// Seconds from `now` (seconds since midnight) until the tick count next moves on, a little more
// so that the tick has surely moved on when a sleep of this length ends.
double secondsToNextTick(double now);
