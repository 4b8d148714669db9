#pragma once
#include <map>
#include <string>
#include <vector>

#include "content/loaders/LevelFile.h"

namespace skyramp {
class Engine;
}

namespace skyramp::content {

// Every level file the game ships, read once: career levels by number and the free-roam map.
// Files that fail to load are reported in `errors` and left out; a career level whose file is
// broken is listed in `unavailable` with the reason, so menus can say why it cannot be played.
inline constexpr int kHighestLevelNumber = 9999;
struct LevelCatalog {
    std::map<int, LevelFile> career;
    std::map<int, std::string> unavailable;
    std::optional<LevelFile> freeRoam;
    std::vector<std::string> errors;

    const LevelFile* level(int number) const {
        auto it = career.find(number);
        return it == career.end() ? nullptr : &it->second;
    }
    int highestLevel() const { return career.empty() ? 0 : career.rbegin()->first; }
};

// Reads levelN.json and freemode.json from the game's level folder (or `directory`).
LevelCatalog loadLevelCatalog(const std::string& directory = {});
// The current engine's levels, read at its first request (the installed ones when no engine runs).
const LevelCatalog& gameLevels();
// Reads the level folder again and registers the fresh "Level"+n and "FreeMode" resources
// (a designer's edit shows at the next load of the driving scene).
const LevelCatalog& reloadGameLevels(Engine& engine);

// Registers "Level"+n and "FreeMode" as resources; logs every file that failed to load.
void registerLevelResources(Engine& engine, const LevelCatalog& catalog);

} // namespace skyramp::content
