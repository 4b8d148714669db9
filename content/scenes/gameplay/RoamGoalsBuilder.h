#pragma once

namespace skyramp {
class Engine;
class GamePlayManager;
class SceneObject;
} // namespace skyramp

namespace skyramp::content {

// The open map's goals (ring trials, stunt challenges, pickups) with their rings and pickups
// drawn on the map, and the challenges panel the pause menu opens. Built for free roam only;
// `pauseCard` is the pause menu's card, which gets the panel's button.
void buildRoamGoals(Engine& engine, GamePlayManager& gm, SceneObject& pauseCard);

} // namespace skyramp::content
