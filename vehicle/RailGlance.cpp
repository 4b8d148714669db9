/*
 * Redirects the car along a rail or kerb it touches. A contact stores the flattened direction away
 * from the rail and glances at once; for a short while afterwards fixedUpdate uses that stored
 * direction to glance again if the nose turns back in. Both paths end in glance(), which rewrites
 * rotation, velocity and spin together.
 */
#include "vehicle/RailGlance.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "core/Tags.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"

namespace skyramp {

namespace {
const Vec3 kUp(0.0f, 1.0f, 0.0f);
constexpr float kStillTouching = 0.6f; // seconds after a touch the car counts as against the rail
} // namespace

void RailGlance::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject)
        return;
    const bool kerb = collision.compareTag(tags::Kerb);
    if (!kerb && !collision.compareTag(tags::Rail))
        return;
    Vec3 away = collision.normal - kUp * glm::dot(collision.normal, kUp); // from the rail into the road
    // A contact from straight above or below leaves no horizontal direction to glance along.
    if (glm::length(away) < 1e-3f)
        return;
    away = glm::normalize(away);
    // A kerb is driven over when the wheel is held turned into it: that is on purpose.
    if (kerb && steeringInto(away))
        return;
    away_ = away;
    kerb_ = kerb;
    sinceTouch_ = 0.0f;
    glance(away_);
}

bool RailGlance::steeringInto(const Vec3& away) const {
    const auto* controller = gameObject().getComponent<CarController>();
    if (!controller)
        return false;
    const float edgeOnTheRight = glm::dot(gameObject().right(), -away);
    // The product is positive when steering and edge are on the same side: steering 0.5 with the
    // edge squarely right gives 0.5 and counts, with it squarely left -0.5.
    return controller->steering * edgeOnTheRight > 0.3f;
}

void RailGlance::fixedUpdate() {
    if (sinceTouch_ > kStillTouching)
        return;
    // Glances made from here do not restart the clock; only an accepted contact does.
    sinceTouch_ += engine().time().fixedDeltaTime();
    Vec3 forward = gameObject().forward();
    forward -= kUp * glm::dot(forward, kUp);
    if (kerb_ && steeringInto(away_))
        return;
    if (glm::length(forward) > 1e-3f && glm::dot(glm::normalize(forward), away_) < -0.17f)
        glance(away_); // nosing back into it, more than 10 degrees
}

void RailGlance::glance(const Vec3& away) {
    auto* body = gameObject().getComponent<Rigidbody>();
    if (!body || body->isKinematic())
        return;
    const Vec3 up = kUp;
    Vec3 along = glm::cross(up, away);
    const Vec3 v = body->velocity();
    Vec3 forward = gameObject().forward();
    forward -= up * glm::dot(forward, up);
    if (glm::length(forward) < 1e-3f)
        return;
    forward = glm::normalize(forward);
    // Onward is the way the car was heading (its velocity when it is moving).
    const Vec3 flat = v - up * glm::dot(v, up);
    // Below 1 m/s the velocity is too small to give a reliable direction, so the nose decides.
    const Vec3 going = glm::length(flat) > 1.0f ? flat : forward;
    if (glm::dot(along, going) < 0.0f)
        along = -along;
    const float off = glm::degrees(std::acos(std::clamp(glm::dot(forward, along), -1.0f, 1.0f)));
    if (off < minAngle)
        return;
    const Vec3 heading =
        glm::normalize(along * std::cos(glm::radians(leanAway)) + away * std::sin(glm::radians(leanAway)));
    // Signed angle about up, so the car turns the short way to either side.
    const float turn = std::atan2(glm::dot(glm::cross(forward, heading), up), glm::dot(forward, heading));
    SceneObject& car = gameObject();
    car.setRotation(glm::angleAxis(turn, up) * car.rotation());
    // At 20 m/s and 45 degrees to the rail, 14.1 runs along it, so the kept 17 wins; at 20 degrees
    // the 18.8 along it wins.
    const float onward = std::max(glm::dot(flat, along), glm::length(flat) * keep);
    body->setVelocity(heading * onward + away * easeOff + up * glm::dot(v, up));
    // Only the spin about the vertical is removed; pitch and roll rates carry on.
    const Vec3 w = body->angularVelocity();
    body->setAngularVelocity(w - up * glm::dot(w, up));
}

} // namespace skyramp
