/*
 * Turns the number n into a table index, n - 1, and asks the input system about that key; numbers
 * outside 1 to 12, or no input system, give false.
 */
#include "platform/input/FunctionKeys.h"

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"

namespace skyramp {

bool functionKeyPressed(Engine& engine, int n) {
    static const SDL_Keycode keys[] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                                       SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
    auto* input = engine.system<InputSystem>();
    return input && n >= 1 && n <= 12 && input->keyPressed(keys[n - 1]);
}

} // namespace skyramp
