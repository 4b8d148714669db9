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

// The same answer for a line asked about again and again (every physics step): the segments are
// grouped in runs with a box around each, and a run whose box lies farther than the nearest
// segment found so far is passed over. The runs are made again when it is handed another line
// (another vector, or one of another length or other ends); a line is not changed in place.
class LineSearch {
public:
    LinePlace nearest(const std::vector<Vec3>& line, const Vec3& p);

private:
    void index(const std::vector<Vec3>& line);
    struct Run {
        size_t first = 0, end = 0; // segments [first, end)
        Vec3 lo{0.0f}, hi{0.0f};
    };
    std::vector<Run> runs_;
    // The line the runs were made for.
    const std::vector<Vec3>* indexed_ = nullptr;
    size_t size_ = 0;
    Vec3 front_{0.0f}, back_{0.0f};
};

} // namespace skyramp
