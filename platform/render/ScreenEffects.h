#pragma once

namespace skyramp {

// Full-screen effects over the 3D view, each switched on and off by game code.
struct ScreenEffects {
    bool motionBlur = false;
    float motionBlurAmount = 0.5f; // share of the previous frame kept, 0 to 0.95
    bool nitro = false;
    float nitroIntensity = 1.0f; // 0 to 1
};

} // namespace skyramp
