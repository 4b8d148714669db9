/*
 * Turns Bullet's contact points into trigger and collision hook calls. A step runs beginStep(),
 * gather(), finishStep() and deliver(): touching pairs collect in gathering_, are compared with
 * the previous step's active_, and become a list of events. A collider that goes away takes its
 * pairs out through colliderRemoved(), which queues the trigger exits still owed for flushExits()
 * or flushExitsOf(). Pairs hold raw binding pointers, while events hold handles that can turn up
 * empty at delivery.
 */
#include "platform/physics/detail/ContactTracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"

namespace skyramp::physics {

namespace {

// Solid pairs count as touching within this gap; trigger pairs only when they overlap.
constexpr float kTouchGap = 0.01f;

// A solo object names its collider directly; a body's compound needs the child index from the
// contact point. That index was recorded when the point was made, so it is checked against the
// present number of children. Each child shape must carry its ColliderBinding as user pointer.
ColliderBinding* colliderAt(const btCollisionObject* object, int childIndex) {
    auto* info = static_cast<ObjectInfo*>(object->getUserPointer());
    if (!info)
        return nullptr;
    if (info->collider)
        return info->collider;
    if (!info->body)
        return nullptr;
    const btCompoundShape& compound = *info->body->compound;
    if (childIndex < 0 || childIndex >= compound.getNumChildShapes())
        return nullptr;
    return static_cast<ColliderBinding*>(compound.getChildShape(childIndex)->getUserPointer());
}

// Uses the velocity saved in the binding, since the solver may already have removed the approach
// speed from the live body. A collider without a body counts as still.
Vec3 velocityOf(const ColliderBinding& c) {
    return c.owner ? c.owner->preStepVelocity : Vec3(0.0f);
}

// A receiver snapshot: handlers may add or remove components while others are being called.
template <class F> void callComponents(SceneObject& object, F&& call) {
    std::vector<std::pair<Component*, std::weak_ptr<void>>> receivers;
    receivers.reserve(object.components().size());
    for (auto& c : object.components())
        receivers.emplace_back(c.get(), c->lifeToken());
    // The token is tested before the pointer is used, because an earlier handler may have
    // destroyed the component. The enabled state is read just before each call for the same
    // reason.
    for (auto& [component, token] : receivers)
        if (!token.expired() && component->isActiveAndEnabled())
            call(*component);
}

// The collider's object, then its body's object when that is another one.
std::vector<SceneObject*> sideObjects(Collider& collider, Rigidbody* body) {
    std::vector<SceneObject*> out{&collider.gameObject()};
    if (body && &body->gameObject() != &collider.gameObject())
        out.push_back(&body->gameObject());
    return out;
}

} // namespace

void ContactTracker::beginStep() {
    // active_ is left alone, as finishStep() still needs it for the comparison.
    gathering_.clear();
}

void ContactTracker::gather(btDispatcher& dispatcher) {
    const int count = dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        // Bullet keeps manifolds for pairs whose bounds merely overlap, so one without points is
        // no contact.
        if (points == 0)
            continue;
        auto* i0 = static_cast<ObjectInfo*>(manifold->getBody0()->getUserPointer());
        auto* i1 = static_cast<ObjectInfo*>(manifold->getBody1()->getUserPointer());
        if (!i0 || !i1 || !pairAllowed(*i0, *i1))
            continue;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            // Looked up for each point, since one manifold between compound bodies can hold points
            // of different child colliders.
            ColliderBinding* x = colliderAt(manifold->getBody0(), pt.m_index0);
            ColliderBinding* y = colliderAt(manifold->getBody1(), pt.m_index1);
            if (!x || !y || x == y)
                continue;
            const bool trigger = x->isTrigger() || y->isTrigger();
            // Distance is negative when the shapes overlap. A gap of 0.005 therefore counts for a
            // solid pair but not for a trigger pair.
            if (pt.getDistance() > (trigger ? 0.0f : kTouchGap))
                continue;
            record(x, y, toGlm(pt.getPositionWorldOnB()), toGlm(pt.m_normalWorldOnB));
        }
    }
}

void ContactTracker::record(ColliderBinding* x, ColliderBinding* y, const Vec3& pointOnY,
                            const Vec3& normalFromY) {
    const bool trigger = x->isTrigger() || y->isTrigger();
    // Ordering the serials gives a pair one key whichever way round Bullet reports it: 7 with 3
    // and 3 with 7 both become {3, 7}. The first point recorded for a key supplies the event's
    // data, and later ones are ignored.
    const Key key = x->serial < y->serial ? Key{x->serial, y->serial} : Key{y->serial, x->serial};
    if (gathering_.count(key))
        return;
    Pair pair;
    pair.trigger = trigger;
    // Trigger volume first; otherwise the older collider.
    const bool swap = trigger ? !x->isTrigger() : x->serial > y->serial;
    pair.a = swap ? y : x;
    pair.b = swap ? x : y;
    pair.point = pointOnY;
    // The incoming normal points from y to x. Flipping it along with the swap keeps it pointing
    // from b to a, which deliverOne() relies on.
    pair.normal = swap ? -normalFromY : normalFromY;
    pair.relativeVelocity = velocityOf(*pair.a) - velocityOf(*pair.b);
    gathering_.emplace(key, pair);
}

// Reads through the pair's binding pointers, so both bindings must still exist when this is
// called.
ContactTracker::Event ContactTracker::makeEvent(Kind kind, const Key& key, const Pair& pair) const {
    Event e;
    e.kind = kind;
    e.key = key;
    e.a.reset(pair.a->collider);
    e.b.reset(pair.b->collider);
    e.bodyA.reset(pair.a->owner ? pair.a->owner->body : nullptr);
    e.bodyB.reset(pair.b->owner ? pair.b->owner->body : nullptr);
    e.point = pair.point;
    e.normal = pair.normal;
    e.relativeVelocity = pair.relativeVelocity;
    return e;
}

// A trigger pair overlapping in steps 1 to 3 and apart in step 4 yields enter, stay, stay, exit.
// Solid pairs yield an enter event and end silently. A pair whose trigger flag has changed counts
// as new.
std::vector<ContactTracker::Event> ContactTracker::finishStep() {
    std::vector<Event> exits, enters, stays;
    for (auto& [key, old] : active_)
        if (!gathering_.count(key) && old.trigger && old.announced)
            exits.push_back(makeEvent(Kind::TriggerExit, key, old));
    for (auto& [key, now] : gathering_) {
        auto before = active_.find(key);
        if (before == active_.end() || before->second.trigger != now.trigger) {
            enters.push_back(makeEvent(now.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, key, now));
        } else {
            // The swap below replaces the old entries, so without this copy the pair's later exit
            // would be held back as never announced.
            now.announced = before->second.announced;
            if (now.trigger)
                stays.push_back(makeEvent(Kind::TriggerStay, key, now));
        }
    }
    // Done before any handler runs, so that a collider disabled by one is removed from the current
    // pairs.
    active_.swap(gathering_);
    gathering_.clear();
    exits.insert(exits.end(), enters.begin(), enters.end());
    exits.insert(exits.end(), stays.begin(), stays.end());
    return exits;
}

void ContactTracker::deliver(const std::vector<Event>& events) {
    for (const Event& e : events) {
        // Exits skip the lookup because their pairs have already left active_.
        if (e.kind != Kind::TriggerExit) {
            // A handler may already have ended this pair (disabled or hid a collider).
            auto it = active_.find(e.key);
            if (it == active_.end())
                continue;
            // Set before the handlers run: if one of them disables a collider, colliderRemoved()
            // sees that the entry was told and queues the exit. A pair removed before its enter
            // event gets neither call.
            if (e.kind != Kind::TriggerStay)
                it->second.announced = true;
        }
        deliverOne(e);
    }
}

void ContactTracker::deliverOne(const Event& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // A collider destroyed since the event was made leaves nothing to report to or about.
    if (!a || !b)
        return;
    Rigidbody* bodyA = e.bodyA.get();
    Rigidbody* bodyB = e.bodyB.get();
    if (e.kind == Kind::CollisionEnter) {
        // Each side is told about the other one. The stored normal points towards a and the
        // velocity is a relative to b, so b's side gets both negated.
        const Collision towardsA{b, &b->gameObject(), bodyB, e.point, e.normal, e.relativeVelocity};
        const Collision towardsB{a, &a->gameObject(), bodyA, e.point, -e.normal, -e.relativeVelocity};
        for (SceneObject* o : sideObjects(*a, bodyA))
            callComponents(*o, [&](Component& c) { c.onCollisionEnter(towardsA); });
        for (SceneObject* o : sideObjects(*b, bodyB))
            callComponents(*o, [&](Component& c) { c.onCollisionEnter(towardsB); });
        return;
    }
    auto hook = [&](Component& c, Collider& other) {
        switch (e.kind) {
        case Kind::TriggerEnter:
            c.onTriggerEnter(other);
            break;
        case Kind::TriggerStay:
            c.onTriggerStay(other);
            break;
        case Kind::TriggerExit:
            c.onTriggerExit(other);
            break;
        case Kind::CollisionEnter:
            break;
        }
    };
    for (SceneObject* o : sideObjects(*a, bodyA))
        callComponents(*o, [&](Component& c) { hook(c, *b); });
    // The entering collider may have been switched off by the trigger's own handlers; it is
    // still told, since the entry happened.
    for (SceneObject* o : sideObjects(*b, bodyB))
        callComponents(*o, [&](Component& c) { hook(c, *a); });
}

// Must run while the binding is alive, since makeEvent() reads it. Exits are queued, not delivered
// here, so no handler can change active_ during the loop.
void ContactTracker::colliderRemoved(const ColliderBinding& binding) {
    for (auto it = active_.begin(); it != active_.end();) {
        const Pair& p = it->second;
        if (p.a == &binding || p.b == &binding) {
            if (p.trigger && p.announced)
                pendingExits_.push_back(makeEvent(Kind::TriggerExit, it->first, p));
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
    // Pairs gathered in an unfinished step would otherwise keep a pointer to the removed binding
    // into finishStep().
    std::erase_if(gathering_, [&](auto& kv) { return kv.second.a == &binding || kv.second.b == &binding; });
}

void ContactTracker::flushExits() {
    std::vector<Event> exits;
    // Handlers may disable further colliders and so add to pendingExits_. Swapping first keeps the
    // loop's list fixed; exits added meanwhile wait for the next flush.
    exits.swap(pendingExits_);
    for (const Event& e : exits)
        deliverOne(e);
}

void ContactTracker::flushExitsOf(const Collider& collider) {
    std::vector<Event> now;
    // Takes out just the exits involving this collider and leaves the rest queued. The collider
    // must still be reachable through its handle, or its events would neither match here nor be
    // delivered.
    std::erase_if(pendingExits_, [&](const Event& e) {
        const bool involved = e.a.get() == &collider || e.b.get() == &collider;
        if (involved)
            now.push_back(e);
        return involved;
    });
    for (const Event& e : now)
        deliverOne(e);
}

// Drops queued exits and known pairs without calling any hook.
void ContactTracker::clear() {
    active_.clear();
    gathering_.clear();
    pendingExits_.clear();
}

} // namespace skyramp::physics
