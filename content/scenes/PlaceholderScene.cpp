#include "content/scenes/PlaceholderScene.h"

#include "platform/engine/Engine.h"

namespace skyramp::content {

void PlaceholderScreen::start() {
    engine().log().info("Scene " + gameObject().name() + " is a placeholder");
}

void buildPlaceholderScene(Engine& engine, Scene& scene) {
    SceneObject& root = engine.createObject(scene.name());
    root.addComponent<PlaceholderScreen>();
}

} // namespace skyramp::content
