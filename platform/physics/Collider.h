#pragma once
#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/physics/PhysicsTypes.h"

class btCollisionShape;

namespace skyramp {

class PhysicsWorld;
class Rigidbody;
namespace physics {
struct ColliderBinding;
}

// A collision volume on a scene object. Its centre and size are in the object's local space and
// scale with the object. A collider on an object with a Rigidbody, or on a descendant of one,
// belongs to that body (the nearest one up the hierarchy); the others are static and follow
// their object when code moves it. A trigger collider does not block anything; it reports
// overlaps through onTriggerEnter / Stay / Exit instead. Disabling the collider, hiding its
// object or destroying it ends its overlaps with an exit.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& localCenter);

    // The body this collider belongs to, or null for a static collider (known once enabled).
    Rigidbody* attachedRigidbody() const;
    // Axis-aligned world bounds from the simulation (zero-size before the collider is placed).
    void worldBounds(Vec3& min, Vec3& max) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Used by the physics world: builds the collision shape for the given world scale, in the
    // frame centred on center() (the world applies center and rotation itself).
    virtual std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale) const = 0;
    // Static triangle meshes cannot move with a body.
    virtual bool concave() const { return false; }
    uint32_t shapeVersion() const { return version_; }
    uint64_t serial() const { return serial_; }

protected:
    Collider();
    // Called by derived setters when the shape changes.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    bool trigger_ = false;
    Vec3 center_{0.0f};
    uint32_t version_ = 0;
    uint64_t serial_;
    PhysicsWorld* world_ = nullptr;
    physics::ColliderBinding* binding_ = nullptr;
};

} // namespace skyramp
