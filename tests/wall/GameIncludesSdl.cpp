// Must not compile: game code reaches the engine only through platform/ headers.
#include <SDL.h>

int gameCallsSdl() {
    return SDL_Init(0);
}
