#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace skyramp {
class Collider;
class Rigidbody;
} // namespace skyramp

// The physics world's record of each enabled collider and body: which Bullet objects stand for
// them and what they were last built from, so changes can be detected before each step.
namespace skyramp::physics {

struct BodyBinding;
struct ColliderBinding;

// Stored as the user pointer of every Bullet collision object the world creates.
struct ObjectInfo {
    BodyBinding* body = nullptr;         // a body's compound object
    ColliderBinding* collider = nullptr; // a collider with an object of its own (static or trigger)
};

struct ColliderBinding {
    enum class Placement { None, Solo, Compound };

    Collider* collider = nullptr;
    uint64_t serial = 0;
    BodyBinding* owner = nullptr;
    Placement placement = Placement::None;
    std::unique_ptr<btCollisionShape> shape;
    uint32_t builtVersion = ~0u;
    Vec3 builtScale{0.0f};
    uint64_t scaleStamp = ~0ull; // the object's pose stamp when its scale was last builtScale
    bool builtTrigger = false;
    bool needsBuild = true;
    bool warnedConcave = false;
    // The collider's frame relative to its owner's body frame (owned colliders only).
    btTransform relative = btTransform::getIdentity();
    // Solo objects: the Bullet object and the world frame last given to it.
    std::unique_ptr<btCollisionObject> solo;
    ObjectInfo soloInfo;
    btTransform lastWorld = btTransform::getIdentity();
    bool worldKnown = false;
    // Static solo objects: the object's world matrix and centre lastWorld was made from, and the
    // object's pose stamp then (unchanged: the matrix need not be looked at again).
    Mat4 madeFromMatrix{0.0f};
    Vec3 madeFromCenter{0.0f};
    uint64_t madeFromStamp = ~0ull;

    bool isTrigger() const { return builtTrigger; }
};

struct BodyBinding {
    Rigidbody* body = nullptr;
    uint64_t serial = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    ObjectInfo info;
    // Colliders that belong to this body, in enable order; valid after the world resolved owners.
    std::vector<ColliderBinding*> owned;
    bool shapeDirty = true;
    bool inWorld = false;
    uint64_t nearBodyPass = 0; // the dispatch pass that found another body near it
    int depth = 0;
    // The object's pose after the last write-back or teleport; a difference means code moved it.
    Vec3 lastPosition{0.0f};
    Quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool poseKnown = false;
    Vec3 preStepVelocity{0.0f};
    btQuaternion substepStart = btQuaternion::getIdentity(); // for rotation locks
};

// Whether two of the world's objects may touch or overlap: never two parts of one body, never
// two triggers; a trigger needs a body on one side; kinematic bodies do not meet static
// colliders or each other.
bool pairAllowed(const ObjectInfo& a, const ObjectInfo& b);

} // namespace skyramp::physics
