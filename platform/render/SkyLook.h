#pragma once
#include <glm/glm.hpp>

namespace skyramp {

// What a sky looks like: a vertical gradient, a sun, and a distant outline along the horizon.
// The renderer also takes its haze (fog) and ambient light from it.
struct SkyLook {
    enum class Skyline { None, City, Jungle, Desert, Hills };

    glm::vec3 zenith{0.25f, 0.45f, 0.85f};
    glm::vec3 horizon{0.75f, 0.85f, 0.95f};
    glm::vec3 ground{0.35f, 0.33f, 0.30f}; // below the horizon
    glm::vec3 sunColor{1.0f, 0.95f, 0.8f};
    float sunAzimuth = 30.0f;   // degrees, clockwise from +Z seen from above
    float sunElevation = 35.0f; // degrees above the horizon
    float sunSize = 2.0f;       // angular radius in degrees
    Skyline skyline = Skyline::None;
    glm::vec3 skylineColor{0.4f, 0.45f, 0.55f};
    float skylineHeight = 6.0f; // degrees above the horizon of the tallest shapes
    float clouds = 0.0f;        // 0 clear to 1 overcast

    // Unit vector towards the sun (before the sky's rotation).
    glm::vec3 sunDirection() const;
};

} // namespace skyramp
