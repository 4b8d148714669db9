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
std::vector<std::string> checkLevel(const LevelFile& level, bool career);

} // namespace skyramp::content
