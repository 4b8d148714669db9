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
    if (!info)
        return false;
    BodyBinding* body = info->body ? info->body : info->collider->owner;
    if (ignore && body && body->body == ignore)
        return false;
    return !(info->collider && info->collider->isTrigger() && triggers == QueryTriggers::Ignore);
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
    const float len = glm::length(direction);
    if (len < 1e-9f || !(maxDistance > 0.0f))
        return std::nullopt;
    impl_->sync();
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
    out.distance = hit.m_closestHitFraction * reach;
    physics::ColliderBinding* c = hit.hitCollider();
    physics::BodyBinding* body = hit.hitBody();
    out.collider = c ? c->collider : nullptr;
    out.rigidbody = body ? body->body : nullptr;
    out.object = out.collider ? &out.collider->gameObject() : body ? &body->body->gameObject() : nullptr;
    return out;
}

} // namespace skyramp
