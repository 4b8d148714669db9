#pragma once
#include "platform/engine/Component.h"

namespace skyramp {
class Engine;
class Scene;
} // namespace skyramp

namespace skyramp::content {

// Stands in for a scene that has no content yet: one root object named after the scene.
class PlaceholderScreen : public Component {
public:
    void start() override;
};

void buildPlaceholderScene(Engine& engine, Scene& scene);

} // namespace skyramp::content
