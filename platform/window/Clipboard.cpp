/*
 * Refuses early when SDL's video isn't running; SDL itself reports success as 0.
 */
#include "platform/window/Clipboard.h"

#include <SDL.h>

namespace skyramp {

bool copyToClipboard(const std::string& text) {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

} // namespace skyramp
