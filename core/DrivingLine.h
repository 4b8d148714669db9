#pragma once
#include <cstddef>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace skyramp {

// Where a point lies against a level's driving line (points from start to finish).
struct LinePlace {
    size_t segment = 0;    // the nearest segment runs from line[segment] to line[segment + 1]
    Vec3 point{0.0f};      // the nearest point on it
    Vec3 along{0.0f};      // the segment's direction towards the finish, unit length
    float distance = 0.0f; // metres from the point to the line
};

// The nearest place on the line, in three dimensions, so a loop, a spiral or a bridge over the
// road is told apart from the road beneath it. The line needs at least two points.
LinePlace nearestOnLine(const std::vector<Vec3>& line, const Vec3& p);

} // namespace skyramp
