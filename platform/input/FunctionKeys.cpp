#include "platform/input/FunctionKeys.h"

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"

namespace skyramp {

bool functionKeyPressed(Engine& engine, int n) {
    auto* input = engine.system<InputSystem>();
    return input && n >= 1 && n <= 12 && input->keyPressed(Key(int(Key::F1) + n - 1));
}

} // namespace skyramp
