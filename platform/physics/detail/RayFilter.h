#pragma once
#include <btBulletCollisionCommon.h>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/detail/Bindings.h"

namespace skyramp::physics {

// The closest hit of a ray among the world's objects, skipping triggers (unless asked) and one
// body; remembers which part of a compound body was hit.
struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
    ClosestHit(const btVector3& from, const btVector3& to, QueryTriggers triggers, const Rigidbody* ignore)
        : ClosestRayResultCallback(from, to), triggers(triggers), ignore(ignore) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    // The collider behind the closest hit (null when there is no hit).
    ColliderBinding* hitCollider() const;
    BodyBinding* hitBody() const;

    QueryTriggers triggers;
    const Rigidbody* ignore;
    int child = -1;
};

} // namespace skyramp::physics
