#pragma once

namespace skyramp {
class Engine;
class Scene;
} // namespace skyramp

namespace skyramp::content {

// "MainMenuPanel": the home screen with its settings, rating, exit, reward and avatar prompts.
void buildMainMenuScene(Engine& engine, Scene& scene);

} // namespace skyramp::content
