#include "platform/vehicle/FollowCamera.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace skyramp {

namespace {
// The shortest signed turn from one heading to another, radians.
float angleBetween(float from, float to) {
    // From 170 to -170 degrees this gives +20, not -340.
    return std::remainder(to - from, 2.0f * glm::pi<float>());
}
} // namespace

SceneObject* FollowCamera::target() const {
    return target_ && !targetToken_.expired() ? target_ : nullptr;
}

void FollowCamera::setTarget(SceneObject* vehicle) {
    target_ = vehicle;
    targetToken_ = vehicle ? vehicle->lifeToken() : std::weak_ptr<void>{};
    // Makes the next lateUpdate that follows the target snap to it instead of gliding over from
    // the old one.
    headingKnown_ = false;
}

float FollowCamera::vehicleHeading(const SceneObject& vehicle) const {
    const Vec3 f = vehicle.forward();
    // Nose straight up or down (a loop, a flip): keep the heading the camera has.
    if (f.x * f.x + f.z * f.z < 0.01f)
        return headingKnown_ ? heading_ : 0.0f;
    // Heading 0 points along +z and a quarter turn along +x, matching the sine and cosine in
    // desiredPosition.
    return std::atan2(f.x, f.z);
}

Vec3 FollowCamera::desiredPosition(const SceneObject& vehicle, float headingRadians) const {
    const Vec3 behind(-std::sin(headingRadians), 0.0f, -std::cos(headingRadians));
    return vehicle.position() + behind * distance + Vec3(0.0f, height, 0.0f);
}

Vec3 FollowCamera::clearOfWalls(const SceneObject& vehicle, const Vec3& position, bool inLine) {
    PhysicsWorld* world = keepOutOfWalls ? PhysicsWorld::of(engine()) : nullptr;
    if (!world)
        return position;
    const Vec3 from = vehicle.position() + Vec3(0.0f, lookHeight, 0.0f);
    const Vec3 way = position - from;
    const float length = glm::length(way);
    if (length < 1e-3f)
        return position;
    // Following, the world as the physics step left it is enough (a wall moved by code since is
    // met a step later); a snap may come before any step, so it brings the world in line first.
    const Rigidbody* own = vehicle.getComponent<Rigidbody>();
    const auto hit =
        inLine ? world->raycast(from, way, length + wallMargin, QueryTriggers::Ignore, own)
               : world->raycastAsStepped(from, way, length + wallMargin, QueryTriggers::Ignore, own);
    // Only fixed geometry: a prop or a pedestrian passing between does not pull the camera in.
    if (!hit || hit->rigidbody)
        return position;
    return from + way / length * std::max(hit->distance - wallMargin, 0.0f);
}

void FollowCamera::snap() {
    SceneObject* vehicle = target();
    if (!vehicle)
        return;
    heading_ = vehicleHeading(*vehicle);
    headingKnown_ = true;
    gameObject().setPosition(clearOfWalls(*vehicle, desiredPosition(*vehicle, heading_), true));
    gameObject().lookAt(vehicle->position() + Vec3(0.0f, lookHeight, 0.0f));
}

void FollowCamera::lateUpdate() {
    SceneObject* vehicle = target();
    if (!followBehaviour || !vehicle)
        return;
    if (!headingKnown_) {
        snap();
        return;
    }
    const float dt = engine().time().deltaTime();
    const float turn = 1.0f - std::exp(-rotationSmoothing * dt);
    heading_ += angleBetween(heading_, vehicleHeading(*vehicle)) * turn;
    const float follow = 1.0f - std::exp(-positionSmoothing * dt);
    const Vec3 now = gameObject().position();
    gameObject().setPosition(
        clearOfWalls(*vehicle, now + (desiredPosition(*vehicle, heading_) - now) * follow, false));
    gameObject().lookAt(vehicle->position() + Vec3(0.0f, lookHeight, 0.0f));
}

} // namespace skyramp
