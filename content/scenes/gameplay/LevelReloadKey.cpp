#include "content/scenes/gameplay/LevelReloadKey.h"

#include "content/LevelCatalog.h"
#include "core/SavedState.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"

namespace skyramp::content {

namespace {
struct DesignerKeys {
    bool on = false;
};
} // namespace

void enableDesignerKeys(Engine& engine) {
    engine.moduleState<DesignerKeys>().on = true;
}

bool designerKeys(Engine& engine) {
    return engine.moduleState<DesignerKeys>().on;
}

void LevelReloadKey::update() {
    auto* input = engine().system<InputSystem>();
    if (!input || !input->keyPressed(Key::F5) || !designerKeys(engine()))
        return;
    const LevelCatalog& levels = reloadGameLevels(engine());
    const bool free = saved::get(keys::FreeMode) == 1;
    const int number = saved::get(keys::Level);
    auto broken = levels.unavailable.find(number);
    if (!free && broken != levels.unavailable.end())
        engine().log().error("Level " + std::to_string(number) + " not reloaded: " + broken->second);
    else
        engine().log().info(free ? std::string("Free-roam map reloaded")
                                 : "Level " + std::to_string(number) + " reloaded");
    engine().time().setTimeScale(1.0f);
    engine().loadScene("GameplayPanel");
}

} // namespace skyramp::content
