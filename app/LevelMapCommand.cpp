/*
 * Turns a level number into a PNG: looks the level up in the game's catalogue, draws it and writes
 * the picture to the given path.
 */
#include "app/LevelMapCommand.h"

#include "content/LevelCatalog.h"
#include "content/LevelMap.h"
#include "platform/render/Screenshot.h"

namespace skyramp {

int drawLevelMapCommand(int level, const std::string& file, std::ostream& err) {
    const content::LevelCatalog& catalog = content::gameLevels();
    // Level 0 bypasses level() and takes the optional free-roam map; when that is empty the
    // pointer is null, just as for a number that is not found.
    const content::LevelFile* found =
        level == 0 ? (catalog.freeRoam ? &*catalog.freeRoam : nullptr) : catalog.level(level);
    if (!found) {
        err << "skyramp: --level-map " << level << ": no such level";
        for (const std::string& e : catalog.errors)
            err << " (" << e << ")";
        err << "\n";
        return 1;
    }
    std::string error;
    if (!writePng(content::drawLevelMap(*found), file, error)) {
        err << "skyramp: --level-map: " << error << "\n";
        return 1;
    }
    return 0;
}

} // namespace skyramp
