#include "core/DrivingLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skyramp {

LinePlace nearestOnLine(const std::vector<Vec3>& line, const Vec3& p) {
    LinePlace best;
    best.distance = 1e30f;
    // The square root is taken only for a segment that may be nearer: it never falls as its
    // argument grows, so a square at or past the best one's cannot give a shorter distance.
    float bestSquare = std::numeric_limits<float>::infinity();
    float bestLength2 = 0.0f;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec3 a = line[i], ab = line[i + 1] - a;
        const float length2 = glm::dot(ab, ab);
        if (length2 < 1e-8f)
            continue;
        const float t = std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
        const Vec3 at = a + ab * t;
        const Vec3 off = at - p;
        const float square = glm::dot(off, off);
        if (square >= bestSquare)
            continue;
        const float d = std::sqrt(square);
        if (d < best.distance) {
            best.segment = i;
            best.point = at;
            best.distance = d;
            bestSquare = square;
            bestLength2 = length2;
        }
    }
    if (best.distance < 1e30f)
        best.along = (line[best.segment + 1] - line[best.segment]) / std::sqrt(bestLength2);
    return best;
}

} // namespace skyramp
