// The real clock of the interactive front-ends: the local time of day, and how long until the
// moment a wait of the machine is to end.
#pragma once

// Seconds since local midnight, with fractions.
double wallClockSeconds();

// Seconds from `now` until `wakeAt` (both seconds since midnight; see platform::Host), a little
// more so that the tick has surely begun when a sleep of this length ends; 0 once it has come,
// infinity for platform::wakeNever.
double secondsUntilWake(double wakeAt, double now);
