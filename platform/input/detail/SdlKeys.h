#pragma once
#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keycode.h>

#include "platform/input/Keys.h"

namespace skyramp {

// SDL's key codes and controller ids in the engine's names.
Key keyFromSdl(SDL_Keycode key);
PadAxis padAxisFromSdl(SDL_GameControllerAxis axis);         // Count for none
PadButton padButtonFromSdl(SDL_GameControllerButton button); // Count for none

} // namespace skyramp
