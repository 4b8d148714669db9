#include "platform/render/FrameView.h"

namespace skyramp {

Frustum Frustum::fromMatrix(const glm::mat4& m) {
    // Rows of the matrix combined (clip depth -1..1).
    glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Frustum f;
    f.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& p : f.planes)
        p /= glm::length(glm::vec3(p));
    return f;
}

bool Frustum::intersectsSphere(const glm::vec3& centre, float radius) const {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius)
            return false;
    return true;
}

bool Frustum::intersectsBox(const glm::vec3& centre, const glm::vec3& halfSize) const {
    for (const auto& p : planes) {
        const glm::vec3 n(p);
        // How far the box reaches towards the plane's inside from its centre.
        const float reach = glm::dot(glm::abs(n), halfSize);
        if (glm::dot(n, centre) + p.w < -reach)
            return false;
    }
    return true;
}

} // namespace skyramp
