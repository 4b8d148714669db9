#pragma once
#include <string>
#include <vector>

#include "content/loaders/LevelFile.h"

namespace skyramp::content {

// What a designer must get right in every level file, checked without running the game:
// - the driving line starts at the start and, in career levels, runs through the finish;
// - along the line the car is always on (or within a jump of) something to drive on;
// - every save point lies on the line;
// - a fail zone lies under every point of the driving line and of every drivable piece;
// - no trigger or prop floats out of reach (away from both the line and every surface);
// - no pedestrian stands within 2 m of the line unless it is marked as a target.
// Returns one plain sentence per problem; none when the level is sound.
// Also the shortcut line, when the level has one, and in career levels the set piece: one must
// be marked, and the scenery its segments have must cover what it needs (its "needs", and what
// the level's or the set piece's name promises: a street, rooftops, a tower).
std::vector<std::string> checkLevel(const LevelFile& level, bool career);

// The scenery kinds the level's set piece needs.
std::vector<std::string> sceneryNeeds(const LevelFile& level);

// Across the career: no two levels share a set piece's name or repeat its form.
std::vector<std::string> checkSetPieces(const std::vector<const LevelFile*>& levels);

} // namespace skyramp::content
