#pragma once

namespace skyramp {
class Engine;
class GamePlayManager;
class SceneObject;
} // namespace skyramp

namespace skyramp::content {

// The driving scene's menus over the game: the pause button and pause menu, the settings panel,
// the avatar prompt, the location switch and the loading cover, bound to the controller.
void buildInGameMenus(Engine& engine, GamePlayManager& gm, SceneObject& hudCanvas);

} // namespace skyramp::content
