#pragma once

namespace skyramp {
class Engine;
class SceneObject;
} // namespace skyramp

namespace skyramp::content {

// The results screen of the driving scene: outcome, stars, the three counters, the coin total,
// the rate prompt, the reward button and panels, and next / restart / home / garage. Its
// controller starts when the canvas is first shown (at the end of a run).
SceneObject& buildResultsPanel(Engine& engine);

} // namespace skyramp::content
