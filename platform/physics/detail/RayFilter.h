#pragma once
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/detail/Bindings.h"

namespace skyramp::physics {

// The closest hit of a ray among the world's objects, skipping triggers (unless asked) and one
// body; remembers which part of a compound body was hit. Static boxes are tested exactly here:
// Bullet's convex ray casts lose precision on boxes of road or ground size.
struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
    ClosestHit(const btVector3& from, const btVector3& to, QueryTriggers triggers, const Rigidbody* ignore)
        : ClosestRayResultCallback(from, to), triggers(triggers), ignore(ignore) {
        // The default sub-simplex cast misses very large boxes (a ground plate of a few km).
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    // The collider behind the closest hit (null when there is no hit).
    ColliderBinding* hitCollider() const;
    BodyBinding* hitBody() const;

    QueryTriggers triggers;
    const Rigidbody* ignore;
    int child = -1;

private:
    // Returns whether the box was handled here (then Bullet must not test it again).
    bool testStaticBox(const btCollisionObject& object);
};

} // namespace skyramp::physics
