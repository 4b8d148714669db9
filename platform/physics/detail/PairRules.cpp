/*
 * Decides which pairs of collision objects Bullet works on, in two stages. PairFilter applies
 * pairAllowed when bounds overlap, so refused pairs do not reach the dispatcher. Dispatcher then
 * marks the bodies near a simulated one and lets nearCallback skip contacts between static solids
 * and unmarked bodies that opted out of them. The marks are pass numbers compared with
 * dispatchPass, so marking must finish before the callbacks run.
 */
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Bindings.h"
#include "platform/physics/detail/WorldImpl.h"

namespace skyramp::physics {

namespace {
// A trigger on a body has an object of its own and reaches the body through its owner; null means
// the object is static.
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
    if (ba && ba == bb)
        return false;
    const bool ta = isTrigger(a), tb = isTrigger(b);
    if (ta && tb)
        return false;
    // Kinematic state does not matter for triggers, and the trigger's own body counts too, so a
    // trigger carried by a body also detects static solids.
    if (ta || tb)
        return ba || bb;
    if (!ba && !bb)
        return false;
    const bool ka = ba && ba->body->isKinematic();
    const bool kb = bb && bb->body->isKinematic();
    if (ba && bb)
        return !(ka && kb);
    // One body against a static solid: only a dynamic body can be stopped by it.
    return ba ? !ka : !kb;
}

namespace {

// Bullet's near callback is a plain function pointer without state, so the pass number reaches it
// through this variable. It is raised before use, so the initial nearBodyPass of 0 does not count
// as a mark.
thread_local uint64_t dispatchPass = 0;

ObjectInfo* infoOf(const btBroadphaseProxy* proxy) {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    return o ? static_cast<ObjectInfo*>(o->getUserPointer()) : nullptr;
}

// The body that leaves static colliders alone in a pair of it and a static solid, else null.
BodyBinding* sparedBody(const ObjectInfo& a, const ObjectInfo& b) {
    BodyBinding* ba = bodyOf(a);
    BodyBinding* bb = bodyOf(b);
    // Equal null checks mean two bodies or none; sparing needs exactly one body and no trigger.
    if ((ba != nullptr) == (bb != nullptr) || isTrigger(a) || isTrigger(b))
        return nullptr;
    BodyBinding* body = ba ? ba : bb;
    return body->body->collidesWithStatic() ? nullptr : body;
}

void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    ObjectInfo* i0 = infoOf(pair.m_pProxy0);
    ObjectInfo* i1 = infoOf(pair.m_pProxy1);
    BodyBinding* spared = i0 && i1 ? sparedBody(*i0, *i1) : nullptr;
    // If a car's bounds overlap the body's in pass 7, nearBodyPass is 7 and the pair gets normal
    // contacts; a leftover 6 means nothing is near and it is skipped.
    if (spared && spared->nearBodyPass != dispatchPass) {
        auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        // Made now as Bullet would, so contact records keep their order when contacts resume.
        if (!pair.m_algorithm && dispatcher.needsCollision(o0, o1)) {
            btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1,
                                        -1);
            btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1,
                                        -1);
            pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        }
        // The pair stays in Bullet's cache, so contacts can resume in a later pass without a new
        // overlap.
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

} // namespace

void Dispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                           btDispatcher* dispatcher) {
    ++dispatchPass;
    btBroadphasePairArray& all = pairs->getOverlappingPairArray();
    // Needs its own loop: a body's pair with the ground may come before its pair with the car that
    // marks it.
    for (int i = 0; i < all.size(); ++i) {
        BodyBinding* a = infoOf(all[i].m_pProxy0) ? bodyOf(*infoOf(all[i].m_pProxy0)) : nullptr;
        BodyBinding* b = infoOf(all[i].m_pProxy1) ? bodyOf(*infoOf(all[i].m_pProxy1)) : nullptr;
        // Only a body the simulation moves counts: the figure's own kinematic bones do not.
        if (a && b && !b->body->isKinematic())
            a->nearBodyPass = dispatchPass;
        if (a && b && !a->body->isKinematic())
            b->nearBodyPass = dispatchPass;
    }
    setNearCallback(nearCallback);
    // The qualified call runs Bullet's own loop, which hands each pair to nearCallback; an
    // unqualified one would recurse into this override.
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    auto* i0 = o0 ? static_cast<ObjectInfo*>(o0->getUserPointer()) : nullptr;
    auto* i1 = o1 ? static_cast<ObjectInfo*>(o1->getUserPointer()) : nullptr;
    // Objects without an ObjectInfo are refused any pair.
    return i0 && i1 && pairAllowed(*i0, *i1);
}

} // namespace skyramp::physics
