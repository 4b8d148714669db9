#pragma once

namespace skyramp {
class SceneObject;
class TrackMap;
} // namespace skyramp

namespace skyramp::content {

// The small track map of the driving HUD (top left, between the respawn button and the steering
// arrows) with its car dot.
TrackMap& buildTrackMap(SceneObject& hudCanvas);

} // namespace skyramp::content
