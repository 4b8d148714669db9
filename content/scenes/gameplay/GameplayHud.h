#pragma once

namespace skyramp {
class Engine;
class GamePlayManager;
class SceneObject;
} // namespace skyramp

namespace skyramp::content {

// The driving scene's screens, built straight into the controller's fields: the HUD, the
// on-screen driving controls, the countdown, the status message, the revive offer, the reward
// result panels and the results panel, laid out for a landscape phone. Returns the HUD canvas.
SceneObject& buildGameplayHud(Engine& engine, GamePlayManager& gm);

} // namespace skyramp::content
