#pragma once
#include <array>
#include <glm/glm.hpp>

namespace skyramp {

// Planes of a view volume, for skipping objects outside it.
struct Frustum {
    std::array<glm::vec4, 6> planes{}; // inside where dot(plane.xyz, p) + plane.w >= 0
    static Frustum fromMatrix(const glm::mat4& viewProjection);
    bool intersectsSphere(const glm::vec3& centre, float radius) const;
    // An axis-aligned box: tighter than its sphere for long or flat things (road, scenery cells).
    bool intersectsBox(const glm::vec3& centre, const glm::vec3& halfSize) const;
};

// Everything the passes of one frame share about the camera and the light.
struct FrameView {
    glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f}, cameraForward{0, 0, 1}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0};
    float farDistance = 1000.0f;
    Frustum frustum;

    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f}; // where light travels
    glm::vec3 lightColor{1.0f};
    glm::vec3 ambientSky{0.4f}, ambientGround{0.3f};
    glm::vec3 fogColor{0.7f};
    float fogStart = 300.0f, fogEnd = 1000.0f;

    bool shadows = false;
    glm::mat4 shadowMatrix{1.0f};
    Frustum shadowVolume; // the box the shadow map covers
    int shadowTaps = 0;
    float shadowTexel = 0.0f; // in shadow-map texture units
    float shadowStrength = 0.8f;
    float shadowNormalOffset = 0.0f; // metres
};

} // namespace skyramp
