#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/detail/Bindings.h"

class btDispatcher;

namespace skyramp::physics {

// Keeps the set of collider pairs that touch (solid pairs) or overlap (trigger pairs), turns its
// changes from one physics step to the next into enter / stay / exit events and delivers them to
// the components on both sides.
class ContactTracker {
public:
    using Key = std::pair<uint64_t, uint64_t>;

    enum class Kind { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter };
    struct Event {
        Kind kind;
        Key key;
        // For trigger events `a` is the trigger volume.
        WeakRef<Collider> a, b;
        WeakRef<Rigidbody> bodyA, bodyB;
        Vec3 point{0.0f}, normal{0.0f}, relativeVelocity{0.0f}; // normal from b to a; vA - vB
    };

    // Starts collecting this step's pairs; call gather after every sub-step.
    void beginStep();
    void gather(btDispatcher& dispatcher);
    // Compares this step's pairs with the last step's and returns the events, exits first.
    std::vector<Event> finishStep();
    void deliver(const std::vector<Event>& events);

    // The collider left the world: its overlaps end with exits delivered by flushExits (or at
    // once by flushExitsOf when the collider is about to be destroyed).
    void colliderRemoved(const ColliderBinding& binding);
    void flushExits();
    void flushExitsOf(const Collider& collider);
    void clear();
    size_t activePairs() const { return active_.size(); }

private:
    struct Pair {
        ColliderBinding* a = nullptr; // trigger side first, else the lower serial
        ColliderBinding* b = nullptr;
        bool trigger = false;
        bool announced = false; // its enter has been delivered
        Vec3 point{0.0f}, normal{0.0f}, relativeVelocity{0.0f};
    };
    void record(ColliderBinding* x, ColliderBinding* y, const Vec3& pointOnY, const Vec3& normalFromY);
    Event makeEvent(Kind kind, const Key& key, const Pair& pair) const;
    void deliverOne(const Event& event);

    std::map<Key, Pair> active_;
    std::map<Key, Pair> gathering_;
    std::vector<Event> pendingExits_;
};

} // namespace skyramp::physics
