#include "content/scenes/gameplay/LevelReloadKey.h"

#include "content/LevelCatalog.h"
#include "core/SavedState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/files/DataFiles.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace skyramp::content {

namespace {
constexpr int kSortOrder = 940; // over the driving screen, under the save notice
constexpr glm::vec4 kBack{0.55f, 0.08f, 0.08f, 0.92f};
} // namespace

void LevelReloadKey::update() {
    if (problem_ && engine().time().unscaledTime() - shownAt_ >= kShownSeconds) {
        if (!problemLife_.expired())
            engine().destroy(problem_);
        problem_ = nullptr;
    }
    auto* input = engine().system<InputSystem>();
    if (!input || !input->keyPressed(Key::F5))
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
        showProblem(name + " not reloaded: " + trial.error);
        return;
    }
    reloadGameLevels(engine());
    engine().log().info(name + " reloaded");
    engine().time().setTimeScale(1.0f);
    engine().loadScene("GameplayPanel");
}

void LevelReloadKey::showProblem(const std::string& text) {
    if (problem_ && !problemLife_.expired())
        engine().destroy(problem_);
    SceneObject& layer = ui::canvas(engine(), kProblemName, kSortOrder);
    UiImage& strip = ui::image(layer, "Strip", {{0.5f, 0.0f}, {0.0f, 80.0f}, {1100.0f, 80.0f}}, kBack);
    ui::text(strip.gameObject(), "Text", text, {{0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 76.0f}}, 20.0f);
    problem_ = &layer;
    problemLife_ = layer.lifeToken();
    shownAt_ = engine().time().unscaledTime();
}

} // namespace skyramp::content
