#pragma once

namespace skyramp {
class Engine;
class GamePlayManager;
class SceneObject;
} // namespace skyramp

namespace skyramp::content {

// The open map's challenges panel ("ChallengesPanel"): each ring trial with its best time,
// each stunt challenge, the pickups found and the coins the map has paid, read from the saved
// state whenever it opens. The pause menu's "ChallengesButton" on `pauseCard` opens it over
// the pause menu; CLOSE (or the back key) goes back to it.
void buildChallengesPanel(Engine& engine, GamePlayManager& gm, SceneObject& pauseCard);

} // namespace skyramp::content
