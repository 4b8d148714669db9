/*
 * Finds the nearest collider along a ray and turns it into the game's hit record. raycast first
 * brings Bullet in line with the scene, while raycastAsStepped reads the Bullet world as it
 * stands; both end in rayTest with a ClosestHit callback. Objects whose shape is a plain box are
 * solved inside needsCollision, the rest by Bullet through addSingleResult. Both routes lower the
 * same m_closestHitFraction, so the nearer hit wins whatever order the objects come in.
 */
#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/RayFilter.h"
#include "platform/physics/detail/WorldImpl.h"

namespace skyramp {

namespace physics {

bool ClosestHit::needsCollision(btBroadphaseProxy* proxy) const {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* info = object ? static_cast<ObjectInfo*>(object->getUserPointer()) : nullptr;
    // Without this record neither hitCollider nor hitBody could name what was hit, so such an
    // object is passed over.
    if (!info)
        return false;
    // A body's object carries the body; a collider's own object leads to it through owner, which
    // is null for static pieces.
    BodyBinding* body = info->body ? info->body : info->collider->owner;
    if (ignore && body && body->body == ignore)
        return false;
    if (info->collider && info->collider->isTrigger() && triggers == QueryTriggers::Ignore)
        return false;
    // Bullet asks before each object; the exact box test records its hit on this callback.
    return !const_cast<ClosestHit*>(this)->testStaticBox(*object);
}

// Returns true when the box is settled, hit or missed, and false when Bullet must test the shape
// itself.
bool ClosestHit::testStaticBox(const btCollisionObject& object) {
    if (object.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return false;
    const auto& box = static_cast<const btBoxShape&>(*object.getCollisionShape());
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btTransform& t = object.getWorldTransform();
    const btTransform inv = t.inverse();
    const btVector3 from = inv * m_rayFromWorld;
    // Left unnormalised, so the slab distances are fractions of the whole ray, comparable with
    // m_closestHitFraction.
    const btVector3 dir = inv.getBasis() * (m_rayToWorld - m_rayFromWorld);
    // Slab test in the box's own frame; a ray starting inside does not hit it.
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up, so the ray either misses or is
        // not limited by this axis.
        if (btFabs(dir[i]) < btScalar(1e-12)) {
            if (from[i] < -half[i] || from[i] > half[i])
                return true;
            continue;
        }
        btScalar t0 = (-half[i] - from[i]) / dir[i];
        btScalar t1 = (half[i] - from[i]) / dir[i];
        // With half 1, from -3 and dir 10, t0 is 0.2, t1 is 0.4 and the normal points to -axis.
        // From 3 with dir -10 the two come out swapped and the normal points to +axis.
        btScalar s = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave)
            return true;
    }
    // No axis means the ray began inside. An equal fraction also loses, so the first of two
    // equally near hits stays.
    if (axis < 0 || enter >= m_closestHitFraction)
        return true;
    btVector3 localNormal(0, 0, 0);
    localNormal[axis] = sign;
    m_closestHitFraction = enter;
    m_collisionObject = &object;
    m_hitNormalWorld = t.getBasis() * localNormal;
    m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, enter);
    // Clears the index left by a farther compound hit.
    child = -1;
    return true;
}

btScalar ClosestHit::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    // For a compound body the ray reports the index of the child it hit.
    child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}

ColliderBinding* ClosestHit::hitCollider() const {
    if (!hasHit())
        return nullptr;
    auto* info = static_cast<const ObjectInfo*>(m_collisionObject->getUserPointer());
    if (info->collider)
        return info->collider;
    // A body's object holds several colliders; placeCollider stored each binding in its shape's
    // user pointer, so the child index leads back to it.
    const btCompoundShape& compound = *info->body->compound;
    if (child < 0 || child >= compound.getNumChildShapes())
        return nullptr;
    return static_cast<ColliderBinding*>(compound.getChildShape(child)->getUserPointer());
}

BodyBinding* ClosestHit::hitBody() const {
    if (!hasHit())
        return nullptr;
    auto* info = static_cast<const ObjectInfo*>(m_collisionObject->getUserPointer());
    return info->body ? info->body : info->collider->owner;
}

} // namespace physics

namespace {
// "Unlimited" rays stop at 100 km, far beyond any level.
constexpr float kFarthest = 100000.0f;
} // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                QueryTriggers triggers, const Rigidbody* ignore) {
    // Written as a negation so that a NaN distance is refused too.
    if (glm::length(direction) < 1e-9f || !(maxDistance > 0.0f))
        return std::nullopt;
    impl_->sync();
    return raycastAsStepped(origin, direction, maxDistance, triggers, ignore);
}

std::optional<RaycastHit> PhysicsWorld::raycastAsStepped(const Vec3& origin, const Vec3& direction,
                                                         float maxDistance, QueryTriggers triggers,
                                                         const Rigidbody* ignore) {
    const float len = glm::length(direction);
    if (len < 1e-9f || !(maxDistance > 0.0f))
        return std::nullopt;
    const float reach = std::isfinite(maxDistance) ? std::min(maxDistance, kFarthest) : kFarthest;
    const Vec3 dir = direction / len;
    const btVector3 from = physics::toBt(origin);
    const btVector3 to = physics::toBt(origin + dir * reach);
    physics::ClosestHit hit(from, to, triggers, ignore);
    impl_->world.rayTest(from, to, hit);
    if (!hit.hasHit())
        return std::nullopt;

    RaycastHit out;
    out.point = physics::toGlm(hit.m_hitPointWorld);
    out.normal = glm::normalize(physics::toGlm(hit.m_hitNormalWorld));
    // The fraction is of the clamped ray: 0.2 of a 250 m reach is 50 m.
    out.distance = hit.m_closestHitFraction * reach;
    physics::ColliderBinding* c = hit.hitCollider();
    physics::BodyBinding* body = hit.hitBody();
    out.collider = c ? c->collider : nullptr;
    out.rigidbody = body ? body->body : nullptr;
    out.object = out.collider ? &out.collider->gameObject() : body ? &body->body->gameObject() : nullptr;
    return out;
}

} // namespace skyramp
