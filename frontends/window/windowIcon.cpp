// Setting the window's icon from the picture compiled in.
#include "frontends/window/windowIcon.h"

void setWindowIcon(SDL_Window* window) {
    // SDL only reads the pixels of a surface made on them: the picture stays constant.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(windowIconPicture.rgba),
                                                           windowIconPicture.width, windowIconPicture.height, 32,
                                                           windowIconPicture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
