// Stand-ins for the parallel-resistor tools until they are built.
#include "parallel/parallelCalculator.h"
#include "parallel/secondResistorFinder.h"
#include "shell/notBuiltYet.h"

ParallelState parallelState;
FinderState finderState;

void parallelCalculator() { notBuiltYetScreen("Parallel resistance"); }
void recomputeParallel(uint8_t) {}
void drawResistorStub(int16_t, char) {}
void secondResistorFinder() { notBuiltYetScreen("Second resistor"); }
void acceptFinderEntry() {}
void refreshPadDetails() {}
