// Stand-in for the colour menu until it is built.
#include "colours/colourMenu.h"
#include "shell/notBuiltYet.h"

ColourMenuState colourMenuState;

void colourMenu() { notBuiltYetScreen("Programme colours"); }
