/*
 * Turns a contact with scenery into at most one burst, aimed by the part of the impact velocity
 * that runs along the surface.
 */
#include "vehicle/ImpactSparks.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsTypes.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/BodyKnocks.h"

namespace skyramp {

void ImpactSparks::onCollisionEnter(const Collision& collision) {
    // Hits on another rigidbody are left out.
    if (!sparks || collision.rigidbody)
        return;
    const glm::vec3 normal = collision.normal;
    const glm::vec3 v = collision.relativeVelocity;
    // Sparks skid on along the surface, thrown off it a little.
    const glm::vec3 along = v - normal * glm::dot(v, normal);
    if (const float into = sideScrapeSpeed(collision); into > 0.0f) {
        // A side speed of 5 gives 20 sparks; 16 is the floor and 50 the cap.
        sparks->emitFrom(collision.point, int(std::clamp(into * 4.0f, 16.0f, 50.0f)),
                         along * 0.4f + normal * 2.0f);
        return;
    }
    const bool ground = std::fabs(normal.y) >= 0.5f;
    // At 5 m/s the floor of 14 applies; 10 m/s gives 20.
    if (ground && glm::length(along) >= kGroundScrapeSpeed)
        sparks->emitFrom(collision.point, int(std::clamp(glm::length(along) * 2.0f, 14.0f, 40.0f)),
                         along * 0.4f + normal * 1.5f);
}

} // namespace skyramp
