#pragma once

namespace skyramp {
class Engine;
class SceneObject;
} // namespace skyramp

namespace skyramp::content {

// The black cover with "LOADING..." that a screen shows while it waits to load the next scene.
// It is a canvas of its own ("loadingpanel", drawn over every other canvas of the screen) and
// starts hidden; showing it is what the screen's controller does.
SceneObject& loadingCover(Engine& engine);

} // namespace skyramp::content
