#include "platform/input/FunctionKeys.h"

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"

namespace skyramp {

bool functionKeyPressed(Engine& engine, int n) {
    static const Key keys[] = {Key::F1, Key::F2, Key::F3, Key::F4,  Key::F5,  Key::F6,
                               Key::F7, Key::F8, Key::F9, Key::F10, Key::F11, Key::F12};
    auto* input = engine.system<InputSystem>();
    return input && n >= 1 && n <= 12 && input->keyPressed(keys[n - 1]);
}

} // namespace skyramp
