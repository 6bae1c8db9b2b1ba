// The screen layer's state.
#include "screen/screenState.h"

ScreenState screen;
