#pragma once

namespace skyramp {
class Engine;
class Scene;
} // namespace skyramp

namespace skyramp::content {

// The first scene: the game's title, the one-time consent panel, and the advertising manager
// that lives on for the whole run.
void buildSplashScene(Engine& engine, Scene& scene);

} // namespace skyramp::content
