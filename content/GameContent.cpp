#include "content/GameContent.h"

#include "content/scenes/PlaceholderScene.h"
#include "content/scenes/RenderDemoScene.h"
#include "platform/engine/Engine.h"

namespace skyramp::content {

void registerAll(Engine& engine) {
    // Scenes not built yet are placeholders, so loading by name and index works end to end.
    for (const char* name : kSceneOrder)
        engine.registerScene(name, buildPlaceholderScene);
    // After the game's scenes, so their build indices stay as they are.
    engine.registerScene(kRenderDemoScene, buildRenderDemoScene);
}

} // namespace skyramp::content
