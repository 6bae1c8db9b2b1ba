// Stand-ins for the pad design screen until it is built.
#include "pads/padSave.h"
#include "pads/padScreen.h"
#include "shell/notBuiltYet.h"

void padsMenu(uint8_t) { notBuiltYetScreen("Pad design"); }
void drawPadDiagram() {}
void savePadDesign() {}
