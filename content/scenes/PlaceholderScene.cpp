/*
 * Builds a plain screen whose buttons start the game by way of saved state. The builder puts one
 * PlaceholderScreen on the root object and each button's callback calls drive on that component,
 * so it must outlive the canvas. The player's choice travels through saved keys and not through
 * the load call, which is why the keys are written before the scene is loaded.
 */
#include "content/scenes/PlaceholderScene.h"

#include "core/SavedState.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sky.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiText.h"

namespace skyramp::content {

void PlaceholderScreen::start() {
    engine().log().info("Scene " + gameObject().name() + " is a placeholder");
}

void PlaceholderScreen::drive(int level, bool freeRoam) {
    saved::set(keys::FreeMode, freeRoam ? 1 : 0);
    // Free roam leaves the stored level as it was, so the 0 its button passes is not saved.
    if (!freeRoam)
        saved::set(keys::Level, level);
    engine().loadScene("GameplayPanel");
}

void buildPlaceholderScene(Engine& engine, Scene& scene) {
    SceneObject& root = engine.createObject(scene.name());
    auto* screen = root.addComponent<PlaceholderScreen>();
    root.createChild("Camera").addComponent<Camera>();
    RenderSystem::of(engine).setSkyMaterial(makeSkyMaterial(SkyLocation::Dubai));

    SceneObject& canvas = ui::canvas(engine, "PlaceholderCanvas");
    ui::text(canvas, "Title", "SKYRAMP", {{0.5f, 0.18f}, {0, 0}, {900, 120}}, 96.0f,
             {1.0f, 0.85f, 0.1f, 1.0f});
    ui::text(canvas, "SceneName", scene.name(), {{0.5f, 0.32f}, {0, 0}, {900, 60}}, 36.0f);
    // The offsets come out as -260, 0 and 260, leaving 30 units between the 230-wide buttons.
    for (int level = 1; level <= 3; ++level)
        ui::button(canvas, "Level" + std::to_string(level) + "Button", "LEVEL " + std::to_string(level),
                   {{0.5f, 0.55f}, {float(level - 2) * 260.0f, 0}, {230, 90}},
                   [screen, level] { screen->drive(level, false); });
    ui::button(canvas, "FreeRoamButton", "FREE ROAM", {{0.5f, 0.75f}, {0, 0}, {300, 90}},
               [screen] { screen->drive(0, true); });
}

} // namespace skyramp::content
