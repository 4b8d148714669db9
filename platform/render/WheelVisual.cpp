/*
 * Each frame the distance moved since the previous one becomes roll, and steering is laid over it.
 * start() takes the first position, so a wheel placed far from the origin does not spin on its
 * first frame.
 */
#include "platform/render/WheelVisual.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace skyramp {

void WheelVisual::start() {
    lastPosition_ = gameObject().position();
}

void WheelVisual::lateUpdate() {
    SceneObject& wheel = gameObject();
    Vec3 now = wheel.position();
    if (rollFromMotion && radius > 0.0f) {
        // Forward of the vehicle, not of the wheel, which itself turns.
        Vec3 forward = wheel.parent() ? wheel.parent()->forward() : wheel.forward();
        float travelled = glm::dot(now - lastPosition_, forward);
        // Distance over radius is an angle in radians: 0.35 travelled at radius 0.35 adds about
        // 57.3 degrees. fmod keeps the sign, so rolling backwards can leave a negative angle.
        spinDegrees = std::fmod(spinDegrees + glm::degrees(travelled / radius), 360.0f);
    }
    lastPosition_ = now;
    // The right-hand rotation applies first: the wheel rolls about its own axle, then that axle is
    // steered. Swapping them would make the steering axis roll too.
    wheel.setLocalRotation(glm::angleAxis(glm::radians(steerDegrees), Vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(spinDegrees), Vec3(1, 0, 0)));
}

} // namespace skyramp
