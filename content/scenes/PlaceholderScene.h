#pragma once
#include "platform/engine/Component.h"

namespace skyramp {
class Engine;
class Scene;
} // namespace skyramp

namespace skyramp::content {

// Stands in for a menu scene that is not built yet: the scene's name and quick-start buttons
// that put the player straight into a career level or free roam.
class PlaceholderScreen : public Component {
public:
    void start() override;
    // Stores the choice as the menus will, then loads the driving scene.
    void drive(int level, bool freeRoam);
};

void buildPlaceholderScene(Engine& engine, Scene& scene);

} // namespace skyramp::content
