#include "content/GameContent.h"

#include "content/CameraPaths.h"
#include "content/LevelCatalog.h"
#include "content/builders/VehicleResources.h"
#include "content/scenes/LevelPanelScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/PlaceholderScene.h"
#include "content/scenes/ProfileScene.h"
#include "content/scenes/RenderDemoScene.h"
#include "content/scenes/SplashScene.h"
#include "content/scenes/UiDemoScene.h"
#include "content/scenes/VehiclePanelScene.h"
#include "content/scenes/gameplay/GameplayScene.h"
#include "platform/engine/Engine.h"

namespace skyramp::content {

namespace {
Engine::SceneBuilder builderFor(std::string_view name) {
    if (name == "GameplayPanel")
        return buildGameplayScene;
    if (name == kSceneOrder[0])
        return buildSplashScene;
    if (name == "MainMenuPanel")
        return buildMainMenuScene;
    if (name == "ProfilePanel")
        return buildProfileScene;
    if (name == "LevelPanel")
        return buildLevelPanelScene;
    if (name == "VehiclePanel")
        return buildVehiclePanelScene;
    return buildPlaceholderScene;
}
} // namespace

void registerAll(Engine& engine) {
    // Scenes not built yet are placeholders, so loading by name and index works end to end.
    for (const char* name : kSceneOrder)
        engine.registerScene(name, builderFor(name));
    registerLevelResources(engine, gameLevels());
    registerVehicleResources(engine);
    registerCameraPaths(engine);
    // After the game's scenes, so their build indices stay as they are.
    engine.registerScene(kRenderDemoScene, buildRenderDemoScene);
    engine.registerScene(kUiDemoScene, buildUiDemoScene);
}

} // namespace skyramp::content
