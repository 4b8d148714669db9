#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace skyramp {

// Turns a wheel's model: rolls it by how far it moved along the vehicle's forward each frame,
// and steers it by `steerDegrees` (set by the vehicle's controller). The vehicle physics may
// instead set `spinDegrees` itself and switch `rollFromMotion` off.
class WheelVisual : public Component {
public:
    float radius = 0.35f;
    float steerDegrees = 0.0f;
    float spinDegrees = 0.0f;
    bool rollFromMotion = true;

    void start() override;
    void lateUpdate() override;

private:
    Vec3 lastPosition_{0.0f};
};

} // namespace skyramp
