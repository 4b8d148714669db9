#include "content/scenes/gameplay/LevelReloadKey.h"

#include "content/LevelCatalog.h"
#include "content/builders/ProblemStrip.h"
#include "core/SavedState.h"
#include "platform/engine/Engine.h"
#include "platform/files/DataFiles.h"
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
    const bool free = saved::get(keys::FreeMode) == 1;
    const int number = saved::get(keys::Level);
    const std::string name = free ? std::string("Free-roam map") : "Level " + std::to_string(number);
    // The file is tried on its own first: a level that would not load leaves the one being
    // driven, and the catalogue a restart reads, as they are.
    const LevelLoad trial = loadLevelFile(
        files::content(free ? "levels/freemode.json" : "levels/level" + std::to_string(number) + ".json"));
    if (!trial.level) {
        engine().log().error(name + " not reloaded: " + trial.error);
        showProblemStrip(engine(), kProblemName, name + " not reloaded: " + trial.error);
        return;
    }
    reloadGameLevels(engine());
    engine().log().info(name + " reloaded");
    engine().time().setTimeScale(1.0f);
    engine().loadScene("GameplayPanel");
}

} // namespace skyramp::content
