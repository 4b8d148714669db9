#pragma once

namespace skyramp {
class Engine;
class Scene;
} // namespace skyramp

namespace skyramp::content {

// "GameplayPanel": the driving scene. Builds the controller with every object, sound and
// table its rules use; the controller then creates the chosen car and level.
void buildGameplayScene(Engine& engine, Scene& scene);

} // namespace skyramp::content
