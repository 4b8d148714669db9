#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace skyramp {

// Keeps its object behind and above a followed vehicle, looking at it; eased so the view does
// not jerk. It only moves its own object (the camera itself is another component there) and
// runs in lateUpdate, after the vehicle has moved. With no followed vehicle, or with
// followBehaviour off, the object stays where it is (scripted shots may move it then).
class FollowCamera : public Component {
public:
    float distance = 6.0f;          // metres behind the vehicle, along the ground
    float height = 2.5f;            // metres above the vehicle
    float lookHeight = 1.0f;        // the point looked at, above the vehicle's origin
    float positionSmoothing = 8.0f; // per second; higher follows more tightly
    float rotationSmoothing = 5.0f; // per second, for the heading the camera sits behind
    bool followBehaviour = true;
    // The camera stays on the vehicle's side of walls and other fixed geometry: backed against a
    // wall, it comes in over the vehicle instead of sitting inside the wall.
    bool keepOutOfWalls = true;
    float wallMargin = 0.4f; // metres kept between the camera and the surface it would cross

    SceneObject* target() const;
    void setTarget(SceneObject* vehicle);
    void clearTarget() { setTarget(nullptr); }
    // Places the camera at its resting spot behind the vehicle at once.
    void snap();

    void lateUpdate() override;

private:
    Vec3 desiredPosition(const SceneObject& vehicle, float headingRadians) const;
    float vehicleHeading(const SceneObject& vehicle) const;
    // inLine: bring the physics world in line with the scene before the ray (see snap).
    Vec3 clearOfWalls(const SceneObject& vehicle, const Vec3& position, bool inLine);

    SceneObject* target_ = nullptr;
    std::weak_ptr<void> targetToken_;
    float heading_ = 0.0f;
    bool headingKnown_ = false;
};

} // namespace skyramp
