/*
 * Keeps a body's settings and passes velocity and force requests to the simulation. Most setters
 * store their value and, once world_ is set, report it through bodyChanged(). Velocities live in
 * Bullet's body while there is one and in velocity_ and angularVelocity_ before that, so the
 * getters and setters choose between the two. Force and Acceleration add to accumulators, whereas
 * Impulse and VelocityChange go through the velocity setters and so obey the same locks.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/Bindings.h"
#include "platform/physics/detail/BulletMath.h"

namespace skyramp {

using physics::toBt;
using physics::toGlm;

Rigidbody::~Rigidbody() {
    if (world_)
        world_->removeBody(*this);
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine()))
        world->addBody(*this);
}

void Rigidbody::onDisable() {
    if (world_)
        world_->removeBody(*this);
}

btRigidBody* Rigidbody::bulletBody() const {
    return binding_ ? binding_->rb.get() : nullptr;
}

void Rigidbody::setMass(float kg) {
    // The floor keeps the division by mass_ in addForce() finite. Zero, negative and NaN values
    // all fail the comparison and end up at 1e-6.
    mass_ = kg > 1e-6f ? kg : 1e-6f;
    if (world_)
        world_->bodyChanged(*this);
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    if (world_)
        world_->bodyChanged(*this);
}

void Rigidbody::setKinematic(bool on) {
    // Without this return, a repeated setKinematic(false) would wipe a velocity stored before the
    // body entered a world.
    if (on == kinematic_)
        return;
    kinematic_ = on;
    velocity_ = angularVelocity_ = Vec3(0.0f);
    if (world_)
        world_->bodyChanged(*this);
}

void Rigidbody::setDrag(float perSecond) {
    // A negative drag would make the damping factor 1 - drag * dt greater than 1 and speed the
    // body up.
    drag_ = perSecond < 0.0f ? 0.0f : perSecond;
}

void Rigidbody::setAngularDrag(float perSecond) {
    angularDrag_ = perSecond < 0.0f ? 0.0f : perSecond;
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    if (world_)
        world_->bodyChanged(*this);
}

void Rigidbody::setCanSleep(bool on) {
    canSleep_ = on;
    if (world_)
        world_->bodyChanged(*this);
}

void Rigidbody::setContinuousCollisionDetection(bool on) {
    continuous_ = on;
    if (world_)
        world_->bodyChanged(*this);
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
    centerOfMass_ = local;
    if (world_)
        world_->bodyChanged(*this);
}

Vec3 Rigidbody::velocity() const {
    if (kinematic_)
        return Vec3(0.0f);
    btRigidBody* rb = bulletBody();
    return rb ? toGlm(rb->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
    if (kinematic_)
        return;
    Vec3 masked = v;
    // Constraint bits 0 to 2 lock world x, y and z. With bit 1 set, (3, 4, 5) becomes (3, 0, 5).
    for (int i = 0; i < 3; ++i)
        if (hasAny(constraints_, RigidbodyConstraints(1u << i)))
            masked[i] = 0.0f;
    if (btRigidBody* rb = bulletBody()) {
        rb->setLinearVelocity(toBt(masked));
        // Setting a velocity does not wake a sleeping Bullet body, which would then stay where it
        // is.
        rb->activate();
    } else
        velocity_ = masked;
}

Vec3 Rigidbody::angularVelocity() const {
    if (kinematic_)
        return Vec3(0.0f);
    btRigidBody* rb = bulletBody();
    return rb ? toGlm(rb->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (kinematic_)
        return;
    Vec3 masked = w;
    // Locked axes are the body's own; remove the part of w about each of them.
    const Quat q = gameObject().rotation();
    for (int i = 0; i < 3; ++i)
        if (hasAny(constraints_, RigidbodyConstraints(1u << (i + 3)))) {
            // Constraint bits 3 to 5 lock the body's x, y and z. The rotated axes stay
            // perpendicular, so the order of removal does not matter. For a body turned 90 degrees
            // about Y with its x locked, the axis is (0, 0, -1) and w = (1, 2, 3) becomes (1, 2,
            // 0).
            Vec3 axis = q * Vec3(i == 0, i == 1, i == 2);
            masked -= glm::dot(masked, axis) * axis;
        }
    if (btRigidBody* rb = bulletBody()) {
        rb->setAngularVelocity(toBt(masked));
        rb->activate();
    } else
        angularVelocity_ = masked;
}

float Rigidbody::speed() const {
    return glm::length(velocity());
}

Vec3 Rigidbody::pointVelocity(const Vec3& worldPoint) const {
    btRigidBody* rb = bulletBody();
    if (!rb || kinematic_)
        return velocity();
    // Bullet expects the offset from the centre of mass in world axes and returns v + w x offset.
    // Without a Bullet body, the early return gives the stored linear velocity with no share from
    // spin.
    return toGlm(rb->getVelocityInLocalPoint(toBt(worldPoint) - rb->getCenterOfMassPosition()));
}

void Rigidbody::applyInstantLinear(const Vec3& deltaV) {
    setVelocity(velocity() + deltaV);
}

void Rigidbody::applyInstantAngular(const Vec3& deltaW) {
    setAngularVelocity(angularVelocity() + deltaW);
}

// Calls in Force or Acceleration mode add up until the accumulators are consumed. An Impulse of 10
// on a mass of 2 changes the velocity by 5 at once. The kinematic check comes first so that
// nothing piles up to act after release().
void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    if (kinematic_)
        return;
    switch (mode) {
    case ForceMode::Force:
        force_ += force;
        break;
    case ForceMode::Acceleration:
        acceleration_ += force;
        break;
    case ForceMode::Impulse:
        applyInstantLinear(force / mass_);
        break;
    case ForceMode::VelocityChange:
        applyInstantLinear(force);
        break;
    }
}

void Rigidbody::addRelativeForce(const Vec3& force, ForceMode mode) {
    addForce(transformDirection(force), mode);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    addForce(force, mode);
    // The 1 in the fourth component makes the matrix apply the object's translation too. The lever
    // arm must start at the centre of mass: an arm of (1, 0, 0) and a force of (0, 0, 2) give a
    // torque of (0, -2, 0).
    const Vec3 com = gameObject().localToWorld() * glm::vec4(centerOfMass_, 1.0f);
    addTorque(glm::cross(worldPoint - com, force), mode);
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    if (kinematic_)
        return;
    btRigidBody* rb = bulletBody();
    switch (mode) {
    case ForceMode::Force:
        torque_ += torque;
        break;
    case ForceMode::Acceleration:
        angularAcceleration_ += torque;
        break;
    case ForceMode::Impulse:
        // The inertia tensor comes from Bullet's body, so without one an angular impulse has no
        // effect, unlike a linear impulse, which needs just mass_.
        if (rb)
            applyInstantAngular(toGlm(rb->getInvInertiaTensorWorld() * toBt(torque)));
        break;
    case ForceMode::VelocityChange:
        applyInstantAngular(torque);
        break;
    }
}

void Rigidbody::addRelativeTorque(const Vec3& torque, ForceMode mode) {
    addTorque(transformDirection(torque), mode);
}

Vec3 Rigidbody::inverseTransformDirection(const Vec3& worldDirection) const {
    // Uses the rotation alone, so the object's scale and position do not affect the result.
    return glm::inverse(gameObject().rotation()) * worldDirection;
}

Vec3 Rigidbody::transformDirection(const Vec3& localDirection) const {
    return gameObject().rotation() * localDirection;
}

} // namespace skyramp
