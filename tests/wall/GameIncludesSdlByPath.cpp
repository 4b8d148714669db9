// Must not compile, even with the header's path spelled out.
#include <SDL2/SDL.h>

int gameCallsSdl() {
    return SDL_Init(0);
}
