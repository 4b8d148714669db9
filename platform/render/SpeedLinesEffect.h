#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace skyramp {

// Streaks flying outwards past the screen's edges, the renderer's sense of speed: game code sets
// how strong they are each frame; switching the component off (or unloading its scene) hides them.
class SpeedLinesEffect : public Component {
public:
    void set(float intensity, const glm::vec3& color); // intensity 0 (none) to 1
    float intensity() const { return intensity_; }
    void onDisable() override;

private:
    float intensity_ = 0.0f;
};

} // namespace skyramp
