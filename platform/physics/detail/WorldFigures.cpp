// Counting what the simulation holds, and a bit-exact digest of the bodies' states.
#include "platform/physics/detail/WorldImpl.h"

namespace skyramp {

namespace {

// FNV-1a over the bytes of each value.
struct Digest {
    uint64_t value = 14695981039346656037ull;
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            value = (value ^ bytes[i]) * 1099511628211ull;
    }
    // Hashes 12 bytes: btVector3 also stores a fourth component, which is no part of the state and
    // could differ between equal vectors.
    void add(const btVector3& v) {
        const float xyz[3] = {v.x(), v.y(), v.z()};
        add(xyz, sizeof xyz);
    }
};

} // namespace

PhysicsWorld::Figures PhysicsWorld::figures() const {
    Figures f;
    for (const auto& b : impl_->bodies)
        if (b->inWorld) {
            ++f.bodies;
            const btRigidBody& rb = *b->rb;
            // Kinematic bodies count as bodies but not as awake ones.
            if (!rb.isStaticOrKinematicObject() && rb.isActive())
                ++f.awakeBodies;
        }
    for (const auto& c : impl_->colliders) {
        if (c->placement == physics::ColliderBinding::Placement::None)
            continue;
        // Triggers are counted first, with or without an owner; a solid collider that belongs to a
        // body falls in neither count.
        if (c->isTrigger())
            ++f.triggers;
        else if (!c->owner)
            ++f.staticColliders;
    }
    f.broadphasePairs = impl_->world.getPairCache()->getNumOverlappingPairs();
    btDispatcher& dispatcher = impl_->dispatcher;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        // A manifold can exist while its two shapes are only near each other, so just those with
        // points count as touching.
        const int points = dispatcher.getManifoldByIndexInternal(m)->getNumContacts();
        f.touchingManifolds += points > 0;
        f.contactPoints += points;
    }
    return f;
}

// Feeds 72 bytes per body in the world: position, three basis rows and two velocities, 18 floats.
// The order of the bodies enters the digest as well as their states.
uint64_t PhysicsWorld::stateDigest() const {
    Digest d;
    for (const auto& b : impl_->bodies) {
        if (!b->inWorld)
            continue;
        const btRigidBody& rb = *b->rb;
        const btTransform& t = rb.getWorldTransform();
        d.add(t.getOrigin());
        for (int row = 0; row < 3; ++row)
            d.add(t.getBasis()[row]);
        d.add(rb.getLinearVelocity());
        d.add(rb.getAngularVelocity());
    }
    return d.value;
}

} // namespace skyramp
