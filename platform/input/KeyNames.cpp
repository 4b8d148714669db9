#include "platform/input/KeyNames.h"

#include <SDL2/SDL_keyboard.h>
#include <string>

namespace skyramp {

std::optional<SDL_Keycode> keyFromName(std::string_view name) {
    std::string n(name);
    if (SDL_strcasecmp(n.c_str(), "Back") == 0)
        return SDLK_AC_BACK;
    SDL_Keycode key = SDL_GetKeyFromName(n.c_str());
    if (key == SDLK_UNKNOWN)
        return std::nullopt;
    return key;
}

} // namespace skyramp
