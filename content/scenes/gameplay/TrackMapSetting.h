#pragma once

namespace skyramp {
class SceneObject;
class TrackMap;
} // namespace skyramp

namespace skyramp::content {

// The small track map of the driving HUD (top left, between the respawn button and the steering
// arrows) with its car dot.
TrackMap& buildTrackMap(SceneObject& hudCanvas);

// The settings' "MAP" switch for it, placed on the settings panel's content beside the shadow
// buttons; it reads and saves "trackmap".
void addTrackMapSwitch(SceneObject& settingsContent, TrackMap& map);

} // namespace skyramp::content
