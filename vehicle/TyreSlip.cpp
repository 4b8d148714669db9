#include "vehicle/TyreSlip.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"

namespace skyramp {

namespace {
constexpr float kMinSpeed = 8.0f; // km/h
}

float tyreSlip(const CarController& car, size_t wheel) {
    const auto& wheels = car.wheels();
    const float speed = std::fabs(car.currentSpeed);
    if (wheel >= wheels.size() || !wheels[wheel]->isGrounded() || speed <= kMinSpeed)
        return 0.0f;
    float slip = wheels[wheel]->skid();
    // A pulled hand brake locks the rear wheels: they slide whatever their grip.
    if (!wheels[wheel]->isFront())
        slip = std::max(slip, car.handbrake * std::clamp(speed / 40.0f, 0.0f, 1.0f));
    return slip;
}

} // namespace skyramp
