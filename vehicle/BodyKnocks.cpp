/*
 * Reduces body state and contacts to one speed each, where 0 means there is nothing to answer.
 */
#include "vehicle/BodyKnocks.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

namespace skyramp {

float LandingWatch::update(float dt, const Rigidbody* body, int wheelsOnGround) {
    if (!body || body->isKinematic()) {
        airborne_ = 0.0f;
        return 0.0f;
    }
    if (wheelsOnGround == 0) {
        airborne_ += dt;
        // Keeps the peak fall speed, because by the touchdown frame the contact may already have
        // slowed the body.
        fallSpeed_ = std::max(fallSpeed_, -body->velocity().y);
        return 0.0f;
    }
    const float landed = airborne_ >= kAirSeconds && fallSpeed_ >= kFallSpeed ? fallSpeed_ : 0.0f;
    airborne_ = 0.0f;
    fallSpeed_ = 0.0f;
    return landed;
}

float sideScrapeSpeed(const Collision& collision) {
    if (collision.rigidbody)
        return 0.0f;
    // Under 0.5 the normal leans more than 60 degrees from vertical, which leaves walls and drops
    // floors.
    const float upness = std::fabs(glm::dot(collision.normal, Vec3(0.0f, 1.0f, 0.0f)));
    const float into = std::fabs(glm::dot(collision.relativeVelocity, collision.normal));
    return upness < 0.5f && into >= kScrapeSpeed ? into : 0.0f;
}

} // namespace skyramp
