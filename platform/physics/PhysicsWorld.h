#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "platform/engine/EngineSystem.h"
#include "platform/physics/PhysicsTypes.h"

class btDiscreteDynamicsWorld;

namespace skyramp {

class Collider;
class Rigidbody;

// Something that takes part in every physics step besides bodies (the car controllers).
class PhysicsStepListener {
public:
    virtual ~PhysicsStepListener() = default;
    // The world is in sync with the scene; the first sub-step follows.
    virtual void beforeSimulation(float step) {}
    // Poses have been written back; trigger and collision callbacks follow.
    virtual void afterSimulation(float step) {}
    // The body's simulation object is about to go away.
    virtual void bodyRemoved(Rigidbody& body) {}
};

// The physics of one engine, on Bullet: `engine.addSystem<PhysicsWorld>()` before building
// scenes. Each engine fixed step (after the components' fixedUpdate) it brings the simulation in
// line with the scene (new, changed or moved colliders and bodies), advances it by the step in
// equal sub-steps of about 1/120 s, writes the bodies' poses back to their objects and then calls
// the trigger and collision hooks: every exit first, then every enter, then every stay. The same
// inputs give the same results.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's world, or null (logged once) when none was added.
    static PhysicsWorld* of(Engine& engine);

    Vec3 gravity() const;
    void setGravity(const Vec3& g); // default (0, -9.81, 0)
    // Sub-steps per second of simulated time; each game step is cut into equal sub-steps.
    float substepRate() const;
    void setSubstepRate(float perSecond);
    int substepsFor(float step) const;
    int64_t stepCount() const;

    // The first collider hit by a ray from `origin` along `direction` (need not be unit length),
    // up to maxDistance metres. Triggers are skipped unless asked for; `ignore` skips one body.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = kUnlimited,
                                      QueryTriggers triggers = QueryTriggers::Ignore,
                                      const Rigidbody* ignore = nullptr);
    // The same against the world as the last step (or sync) left it, without bringing it in
    // line with the scene first: for what only follows the simulation to show it (a camera
    // once a frame), where a collider moved by code since then may be seen a step late.
    std::optional<RaycastHit> raycastAsStepped(const Vec3& origin, const Vec3& direction,
                                               float maxDistance = kUnlimited,
                                               QueryTriggers triggers = QueryTriggers::Ignore,
                                               const Rigidbody* ignore = nullptr);

    void physicsStep(Engine& engine, float step) override;

    void addListener(PhysicsStepListener& listener);
    void removeListener(PhysicsStepListener& listener);

    // Called by colliders and bodies as they are enabled, changed and disabled.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void colliderDestroyed(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void bodyChanged(Rigidbody& body); // mass, kinematic, gravity, constraints or CCD changed

    Rigidbody* attachedBody(const Collider& collider) const;
    void colliderBounds(const Collider& collider, Vec3& min, Vec3& max) const;
    // Brings Bullet in line with the scene now (also done before each step and each ray cast).
    void sync();
    // Grows whenever something a ray could meet may have moved, come, gone or changed in Bullet
    // (a simulation sub-step, a sync or a rotation lock that placed anything): the same ray at
    // the same stamp meets the same.
    uint64_t placementStamp() const;

    btDiscreteDynamicsWorld& bulletWorld();

    // What the simulation holds right now, for benchmarks and diagnostics.
    struct Figures {
        int bodies = 0;            // bodies in the simulation
        int awakeBodies = 0;       // of them, dynamic and not asleep
        int staticColliders = 0;   // solid colliders without a body
        int triggers = 0;          // trigger volumes
        int broadphasePairs = 0;   // pairs whose bounds overlap
        int touchingManifolds = 0; // pairs with contact points
        int contactPoints = 0;
    };
    Figures figures() const;
    // A digest of every body's pose and velocities, bit for bit: equal digests after equal
    // inputs show that the simulation is repeatable (and that a change to its cost kept it so).
    uint64_t stateDigest() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace skyramp
