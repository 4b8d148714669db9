/*
 * Fills an engine with what the game loads by name: first the scenes, each paired with its builder
 * in a table, then the level, vehicle and camera path resources, and last the two demo scenes.
 * Nothing is built here; the engine is handed the builder functions.
 */
#include "content/GameContent.h"

#include <iterator>
#include <utility>

#include "content/CameraPaths.h"
#include "content/LevelCatalog.h"
#include "content/builders/VehicleResources.h"
#include "content/scenes/LevelPanelScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/ProfileScene.h"
#include "content/scenes/RenderDemoScene.h"
#include "content/scenes/SplashScene.h"
#include "content/scenes/UiDemoScene.h"
#include "content/scenes/VehiclePanelScene.h"
#include "content/scenes/gameplay/GameplayScene.h"
#include "platform/engine/Engine.h"

namespace skyramp::content {

namespace {
// The game's scenes in build order, each with its builder.
const std::pair<const char*, Engine::SceneBuilder> kScenes[] = {
    {kSceneOrder[0], buildSplashScene},       {kSceneOrder[1], buildProfileScene},
    {kSceneOrder[2], buildMainMenuScene},     {kSceneOrder[3], buildLevelPanelScene},
    {kSceneOrder[4], buildVehiclePanelScene}, {kSceneOrder[5], buildGameplayScene},
};
// A name added to kSceneOrder without a row here stops compilation. Only the counts are compared,
// so a builder set beside the wrong name would still compile.
static_assert(std::size(kScenes) == std::size(kSceneOrder));
} // namespace

void registerAll(Engine& engine) {
    // Registration order sets the build indices, so the table's rows must stay in the order of
    // kSceneOrder.
    for (const auto& [name, build] : kScenes)
        engine.registerScene(name, build);
    registerLevelResources(engine, gameLevels());
    registerVehicleResources(engine);
    registerCameraPaths(engine);
    // After the game's scenes, so their build indices stay as they are.
    engine.registerScene(kRenderDemoScene, buildRenderDemoScene);
    engine.registerScene(kUiDemoScene, buildUiDemoScene);
}

} // namespace skyramp::content
