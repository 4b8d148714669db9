#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/loaders/LevelFile.h"

namespace skyramp {
class Engine;
}

namespace skyramp::content {

// Every level file the game ships: career levels by number and the free-roam map. Files that
// fail to load are reported in `errors` and left out; a career level whose file is broken is
// listed in `unavailable` with the reason, so menus can say why it cannot be played.
//
// The game's own catalogue (gameLevels) reads only the label of each career level up front and
// a level in full at its first request (`level`), so a start builds one track, not twenty; a
// level found broken then is moved to `unavailable` and `errors` at that request.
inline constexpr int kHighestLevelNumber = 9999;
struct LevelCatalog {
    // A career level file whose label has been read but not yet the rest.
    struct Listed {
        std::filesystem::path file;
        std::string label;
    };
    // Filled in as listed levels are first asked for, hence mutable.
    mutable std::map<int, LevelFile> career;
    mutable std::map<int, std::string> unavailable;
    mutable std::map<int, Listed> listed;
    std::optional<LevelFile> freeRoam;
    mutable std::vector<std::string> errors;

    // The level read in full (read now if it was only listed); null when missing or broken.
    const LevelFile* level(int number) const;
    // The level's file is there and readable as far as its label: the grid offers it.
    bool offers(int number) const { return career.count(number) || listed.count(number); }
    // Its label ("" when not offered), without reading the level in full.
    std::string label(int number) const;
    int highestLevel() const;
};

// Reads levelN.json and freemode.json from the game's level folder (or `directory`) in full.
LevelCatalog loadLevelCatalog(const std::string& directory = {});
// The same, reading only the career levels' labels (see LevelCatalog).
LevelCatalog listLevelCatalog(const std::string& directory = {});
// The current engine's levels, listed at its first request (the installed ones when no engine runs).
const LevelCatalog& gameLevels();
// Reads the level folder again in full and registers the fresh "Level"+n and "FreeMode"
// resources (a designer's edit shows at the next load of the driving scene).
const LevelCatalog& reloadGameLevels(Engine& engine);

// Registers "Level"+n for each level read in full and "FreeMode" as resources; logs every file
// that failed to load.
void registerLevelResources(Engine& engine, const LevelCatalog& catalog);
// Reads career level `number` of the engine's catalogue in full if it was only listed and
// registers its "Level"+n resource (the driving scene asks for the level it is to play); logs
// why when the file is broken. The level, or null.
const LevelFile* registerLevelResource(Engine& engine, int number);

} // namespace skyramp::content
