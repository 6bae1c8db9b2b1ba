// The window's icon: the picture of the desktop icon, drawn at build time from the main menu's
// banner and compiled in (packaging/icons.cmake), so that task bars show it.
#pragma once
#include <SDL.h>

// RGBA bytes, row by row, top to bottom.
struct WindowIconPicture {
    int width, height;
    const unsigned char* rgba;
};

// Defined in the source that the build generates.
extern const WindowIconPicture windowIconPicture;

// Gives the window its icon (on X11 its _NET_WM_ICON); a window without one is left as it is.
void setWindowIcon(SDL_Window* window);
