#pragma once
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/Bindings.h"
#include "platform/physics/detail/ContactTracker.h"

namespace skyramp {

namespace physics {
// Lets Bullet pair only what pairAllowed accepts.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};
// Bullet's dispatcher, with the narrow phase of a pair skipped (its algorithm still made when the
// pair is) while a body that leaves static colliders alone meets one and no other body is near
// it: once one is, its contacts with the road are worked out again, so it meets the car as a
// body resting on the road does.
struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;
};
} // namespace physics

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // Scene -> Bullet.
    void resolveOwners();
    void placeCollider(physics::ColliderBinding& c);
    void unplaceCollider(physics::ColliderBinding& c);
    void rebuildCompound(physics::BodyBinding& b);
    void syncBodyPose(physics::BodyBinding& b);
    void syncSoloPose(physics::ColliderBinding& c);
    void updateRelativeFrames(physics::BodyBinding& b);
    void applyBodySettings(physics::BodyBinding& b);
    void addBodyToWorld(physics::BodyBinding& b);
    void removeBodyFromWorld(physics::BodyBinding& b);
    btTransform bodyFrame(const physics::BodyBinding& b) const;
    void sync();

    // Stepping.
    void beforeSubstep(float dt);
    void afterSubstep(float dt);
    void writeBack();

    // Bullet's default pools hold 4096 contact manifolds and collision algorithms (4 MB, all
    // touched when made); a level keeps a few dozen at once, and past the pool Bullet allocates.
    btDefaultCollisionConfiguration config{[] {
        btDefaultCollisionConstructionInfo pools;
        pools.m_defaultMaxPersistentManifoldPoolSize = 256;
        pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return pools;
    }()};
    physics::Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    physics::PairFilter filter;
    physics::ContactTracker contacts;

    std::vector<std::unique_ptr<physics::ColliderBinding>> colliders; // enabled order
    std::vector<std::unique_ptr<physics::BodyBinding>> bodies;
    std::vector<physics::BodyBinding*> writeOrder; // parents before children
    // The colliders a body carries that have a Bullet object of their own (its triggers), in
    // enabled order: posed with their body before every sub-step. Made again once stale.
    std::vector<physics::ColliderBinding*> carried;
    bool carriedStale = true;
    std::vector<PhysicsStepListener*> listeners;
    bool structureDirty = true;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    float substepRate = 120.0f;
    int64_t steps = 0;
    uint64_t placementStamp = 0; // see PhysicsWorld::placementStamp
    uint64_t nextBodySerial = 1;
    Log* log = nullptr;
};

} // namespace skyramp
