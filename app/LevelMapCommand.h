#pragma once
#include <ostream>
#include <string>

namespace skyramp {

// `skyramp --level-map N FILE`: draws the map of level N (0: the free-roam map) from the game's
// level files into a PNG. Returns the exit code: 0, or 1 when the level is missing or the file
// cannot be written.
int drawLevelMapCommand(int level, const std::string& file, std::ostream& err);

} // namespace skyramp
