#include "core/DrivingLine.h"

#include <algorithm>

namespace skyramp {

LinePlace nearestOnLine(const std::vector<Vec3>& line, const Vec3& p) {
    LinePlace best;
    best.distance = 1e30f;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec3 a = line[i], ab = line[i + 1] - a;
        const float length2 = glm::dot(ab, ab);
        if (length2 < 1e-8f)
            continue;
        const float t = std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
        const Vec3 at = a + ab * t;
        const float d = glm::distance(p, at);
        if (d < best.distance)
            best = {i, at, ab / std::sqrt(length2), d};
    }
    return best;
}

} // namespace skyramp
