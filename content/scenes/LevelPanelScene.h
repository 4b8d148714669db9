#pragma once

namespace skyramp {
class Engine;
class Scene;
} // namespace skyramp

namespace skyramp::content {

// Mode and level selection: career or free roam, the twenty-level grid and the four
// locations, with the coin balance, the player's name and face and the profile prompt.
void buildLevelPanelScene(Engine& engine, Scene& scene);

} // namespace skyramp::content
