#pragma once
#include <glm/glm.hpp>

namespace skyramp {

// Full-screen effects over the 3D view, each switched on and off by game code.
struct ScreenEffects {
    bool motionBlur = false;
    float motionBlurAmount = 0.5f; // share of the previous frame kept, 0 to 0.95
    bool nitro = false;
    float nitroIntensity = 1.0f; // 0 to 1
    float speedLines = 0.0f;     // streaks past the screen's edges, 0 (none) to 1
    glm::vec3 speedLinesColor{1.0f};
};

} // namespace skyramp
