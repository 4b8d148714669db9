#pragma once
#include "platform/engine/Component.h"
#include "platform/physics/PhysicsTypes.h"

class btRigidBody;

namespace skyramp {

class PhysicsWorld;
namespace physics {
struct BodyBinding;
}

// A simulated body. Its shape is made of the colliders on its object and on descendants that
// have no body of their own. Each physics step the simulation moves the object; code that sets
// the object's position or rotation teleports the body (velocity kept). Settings may be changed
// at any time and take effect at once. Defaults follow the usual game engine: mass 1, gravity
// on, drag 0, angular drag 0.05.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float kg);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    // Kinematic bodies are not moved by the simulation (forces and gravity are ignored, velocity
    // reads zero) but may be placed by code, and they push the bodies they move into. Making a
    // body kinematic stops it; making it dynamic again starts it at rest.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    void freeze() { setKinematic(true); }
    void release() { setKinematic(false); }
    // Velocity damping per second: each step v *= max(0, 1 - drag * dt).
    float drag() const { return drag_; }
    void setDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);
    // Position locks are along world axes, rotation locks about the body's own axes.
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c);
    // Asks the renderer to smooth the object between physics steps; the object's pose itself is
    // always the pose of the last step.
    bool interpolate() const { return interpolate_; }
    void setInterpolate(bool on) { interpolate_ = on; }
    // A dynamic body that has barely moved for two seconds sleeps: the simulation leaves it
    // alone, where it lies, until something awake touches it, code moves it, pushes it, sets its
    // velocity or changes a setting. A body that is pushed without being touched (a car on its
    // wheels) is kept awake.
    bool canSleep() const { return canSleep_; }
    void setCanSleep(bool on);
    // A body held in place by code (a pedestrian standing with gravity off, moved by its
    // animation) can leave the level's fixed colliders alone: while no body the simulation
    // moves is near it, its contacts with them are not worked out, so it costs nothing until
    // the car comes; then it meets them as before. Its pairs stay, so letting it back (when it
    // is knocked over) changes nothing else. Triggers always see it.
    bool collidesWithStatic() const { return collidesWithStatic_; }
    void setCollidesWithStatic(bool on) { collidesWithStatic_ = on; }
    // Sweeps fast bodies so they do not pass through thin surfaces between steps.
    bool continuousCollisionDetection() const { return continuous_; }
    void setContinuousCollisionDetection(bool on);
    // The point the body turns about, in the object's local space (default: the object's origin).
    const Vec3& centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(const Vec3& local);

    // World-space velocity of the centre of mass (m/s) and angular velocity (rad/s).
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);
    float speed() const; // |velocity|, m/s
    // Velocity of a world point moving with the body.
    Vec3 pointVelocity(const Vec3& worldPoint) const;

    // Forces in world axes (addRelative*: in the body's own axes). Force and Acceleration act over
    // the whole next physics step; Impulse and VelocityChange change the velocity at once.
    // Ignored while kinematic.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // Converts a world direction into the body's own axes and back.
    Vec3 inverseTransformDirection(const Vec3& worldDirection) const;
    Vec3 transformDirection(const Vec3& localDirection) const;

    void onEnable() override;
    void onDisable() override;

    // The simulation's body, for the vehicle package; null until the body is in a world.
    btRigidBody* bulletBody() const;

private:
    friend class PhysicsWorld;
    friend struct physics::BodyBinding;
    void applyInstantLinear(const Vec3& deltaV);
    void applyInstantAngular(const Vec3& deltaW);

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    bool interpolate_ = false;
    bool continuous_ = false;
    bool canSleep_ = true;
    bool collidesWithStatic_ = true;
    Vec3 centerOfMass_{0.0f};

    // Accumulated for the next step, world axes.
    Vec3 force_{0.0f};
    Vec3 acceleration_{0.0f};
    Vec3 torque_{0.0f};
    Vec3 angularAcceleration_{0.0f};
    // Velocities set before the body is in a world.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};

    PhysicsWorld* world_ = nullptr;
    physics::BodyBinding* binding_ = nullptr;
};

} // namespace skyramp
