#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/SceneObject.h"

namespace skyramp {

class Collider;
class Rigidbody;

// How Rigidbody::addForce and addTorque interpret their vector.
enum class ForceMode {
    Force,          // newtons (newton-metres), spread over the physics step; mass matters
    Acceleration,   // m/s² (rad/s²) over the physics step, whatever the mass
    Impulse,        // newton-seconds: an instant change of momentum
    VelocityChange, // m/s (rad/s): an instant change of velocity, whatever the mass
};

// Axes a body may not move along (world axes) or turn about (the body's own axes).
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) & uint32_t(b));
}
constexpr bool hasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (uint32_t(set) & uint32_t(flags)) != 0;
}

// Whether a ray cast may stop at trigger volumes.
enum class QueryTriggers { Ignore, Collide };

// The first surface a ray met.
struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f}; // faces back towards the ray's origin
    float distance = 0.0f;
    Collider* collider = nullptr;
    SceneObject* object = nullptr;  // the collider's object
    Rigidbody* rigidbody = nullptr; // the body the collider belongs to; null for static colliders
};

// What a component learns when its collider starts touching another one (onCollisionEnter).
struct Collision {
    Collider* collider = nullptr;      // the other collider
    SceneObject* gameObject = nullptr; // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's body; null when it is static
    Vec3 point{0.0f};                  // a contact point, world space
    Vec3 normal{0.0f};                 // contact normal, pointing from the other collider to this side
    Vec3 relativeVelocity{0.0f};       // this side's velocity minus the other's, just before touching

    const std::string& tag() const { return gameObject->tag(); }
    const std::string& name() const { return gameObject->name(); }
    bool compareTag(std::string_view t) const { return gameObject->compareTag(t); }
};

} // namespace skyramp
