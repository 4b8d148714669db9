#pragma once

#include <vector>

namespace skyramp {
class Button;
class Engine;
class Scene;
} // namespace skyramp

namespace skyramp::content {

// Mode and level selection: career or free roam, the twenty-level grid and the four
// locations, with the coin balance, the player's name and face and the profile prompt.
void buildLevelPanelScene(Engine& engine, Scene& scene);

struct LevelCatalog;
// A level whose file could not be loaded stays on the grid, locked for good with a message
// ("Unavailable" over its tile); the tile takes no taps. `tiles` are the grid's, level 1 first.
void markUnavailableLevels(const std::vector<Button*>& tiles, const LevelCatalog& catalog);

} // namespace skyramp::content
