#pragma once
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace skyramp {

class CarController;
class Collider;

enum class WheelPosition { FrontLeft, FrontRight, RearLeft, RearRight };

// What a wheel stands on.
struct WheelHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Collider* collider = nullptr;
};

// One wheel of a car: a suspension ray cast down from this object's position (the mount) by the
// car controller on the parent car. Its state is refreshed after every physics step.
class WheelCollider : public Component {
public:
    WheelPosition position = WheelPosition::FrontLeft;
    float radius = 0.35f;
    float suspensionRestLength = 0.3f; // mount to wheel centre, unloaded
    float suspensionTravel = 0.25f;    // either way from rest
    // The visual wheel (a separate object) the car turns and spins with this wheel each step.
    SceneObject* model = nullptr;

    bool isFront() const {
        return position == WheelPosition::FrontLeft || position == WheelPosition::FrontRight;
    }
    bool isLeft() const {
        return position == WheelPosition::FrontLeft || position == WheelPosition::RearLeft;
    }

    // Ground contact as of the last physics step.
    bool isGrounded() const { return grounded_; }
    bool getGroundHit(WheelHit& hit) const {
        hit = hit_;
        return grounded_;
    }
    float steerAngle() const { return steerDegrees_; } // degrees, + to the right
    float rpm() const { return rpm_; }
    // 0: gripping .. 1: sliding fully (what the skid sounds follow).
    float skid() const { return skid_; }
    // 0: fully extended .. 1: fully compressed.
    float compression() const { return compression_; }
    CarController* car() const { return car_; }

private:
    friend class CarController;
    CarController* car_ = nullptr;
    bool grounded_ = false;
    WheelHit hit_;
    float steerDegrees_ = 0.0f;
    float rpm_ = 0.0f;
    float skid_ = 0.0f;
    float compression_ = 0.0f;
    // The model last seen, and whether it still exists.
    SceneObject* trackedModel_ = nullptr;
    std::weak_ptr<void> modelToken_;
};

} // namespace skyramp
