/*
 * Decides which pairs of physics objects Bullet may collide. Bullet's broadphase passes two
 * proxies to the filter; their user pointers lead to ObjectInfo records, which pairAllowed judges
 * by owning body, trigger flag and kinematic state. An object without a record is refused.
 */
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Bindings.h"
#include "platform/physics/detail/WorldImpl.h"

namespace skyramp::physics {

namespace {
BodyBinding* bodyOf(const ObjectInfo& info) {
    if (info.body)
        return info.body;
    return info.collider ? info.collider->owner : nullptr;
}
bool isTrigger(const ObjectInfo& info) {
    return info.collider && info.collider->isTrigger();
}
} // namespace

bool pairAllowed(const ObjectInfo& a, const ObjectInfo& b) {
    BodyBinding* ba = bodyOf(a);
    BodyBinding* bb = bodyOf(b);
    // The null test matters: two ownerless colliders also compare equal, and the rules below must
    // judge them.
    if (ba && ba == bb)
        return false;
    const bool ta = isTrigger(a), tb = isTrigger(b);
    if (ta && tb)
        return false;
    if (ta || tb)
        return ba || bb;
    if (!ba && !bb)
        return false;
    const bool ka = ba && ba->body->isKinematic();
    const bool kb = bb && bb->body->isKinematic();
    // One side must be dynamic, so two kinematic bodies do not pair.
    if (ba && bb)
        return !(ka && kb);
    return ba ? !ka : !kb;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    auto* i0 = o0 ? static_cast<ObjectInfo*>(o0->getUserPointer()) : nullptr;
    auto* i1 = o1 ? static_cast<ObjectInfo*>(o1->getUserPointer()) : nullptr;
    return i0 && i1 && pairAllowed(*i0, *i1);
}

} // namespace skyramp::physics
