// One sub-step of the simulation as the game sees it: accumulated forces, game-engine drag and
// rotation locks around Bullet's own integration; then the poses written back to the scene.
#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/RotationLocks.h"
#include "platform/physics/detail/WorldImpl.h"

namespace skyramp {

using physics::BodyBinding;
using physics::toBt;
using physics::toGlm;

namespace {
// Bits 3 to 5 of the constraints become the 1, 2, 4 mask of removeLockedSpin: 40 (binary 101000)
// gives 5, own X and own Z.
unsigned rotationLockBits(const Rigidbody& r) {
    return (uint32_t(r.constraints()) >> 3) & 7u;
}
btVector3 maskLinear(const btVector3& v, const btVector3& factor) {
    return v * factor;
}
} // namespace

// Applies drag, locks and the forces gathered by code to each dynamic body, and leaves behind the
// starting rotation that afterSubstep needs.
void PhysicsWorld::Impl::beforeSubstep(float dt) {
    if (carriedStale) {
        carried.clear();
        for (auto& c : colliders)
            if (c->owner && c->placement == physics::ColliderBinding::Placement::Solo && c->solo)
                carried.push_back(c.get());
        carriedStale = false;
    }
    // Carried triggers have Bullet objects of their own, so nothing else moves them along between
    // sub-steps.
    for (physics::ColliderBinding* c : carried)
        syncSoloPose(*c);
    for (auto& b : bodies) {
        Rigidbody& r = *b->body;
        btRigidBody& rb = *b->rb;
        if (!b->inWorld || r.isKinematic())
            continue;
        const Vec3 none(0.0f);
        // Bullet does not integrate a sleeping body, so a force on it would have no effect until
        // something else woke it.
        if (!rb.isActive() && (r.force_ != none || r.acceleration_ != none || r.torque_ != none ||
                               r.angularAcceleration_ != none))
            rb.activate(); // pushed by code
        // Drag 0.5 at 120 sub-steps a second keeps about 0.996 of the speed. The clamp stops a
        // large drag times dt from reversing the motion.
        btVector3 v = rb.getLinearVelocity() * std::max(0.0f, 1.0f - r.drag() * dt);
        btVector3 w = rb.getAngularVelocity() * std::max(0.0f, 1.0f - r.angularDrag() * dt);
        w += toBt(r.angularAcceleration_) * dt;
        const btQuaternion q = rb.getWorldTransform().getRotation();
        w = physics::removeLockedSpin(w, q, rotationLockBits(r));
        v = maskLinear(v, rb.getLinearFactor());
        rb.setLinearVelocity(v);
        rb.setAngularVelocity(w);
        // Bullet divides by mass again, so the acceleration part acts alike on light and heavy
        // bodies: 3 m/s² on 1200 kg goes in as 3600 N.
        rb.applyCentralForce(toBt(r.force_ + r.acceleration_ * r.mass()));
        rb.applyTorque(toBt(r.torque_));
        b->preStepVelocity = toGlm(v);
        b->substepStart = q;
    }
}

void PhysicsWorld::Impl::afterSubstep(float) {
    for (auto& b : bodies) {
        Rigidbody& r = *b->body;
        const unsigned locks = rotationLockBits(r);
        // With all three axes locked the angular factor set in applyBodySettings is already zero,
        // so there is no turn to undo.
        if (!b->inWorld || r.isKinematic() || locks == 0 || locks == 7u)
            continue;
        btRigidBody& rb = *b->rb;
        btTransform t = rb.getWorldTransform();
        t.setRotation(physics::removeLockedTurn(b->substepStart, t.getRotation(), locks));
        if (!physics::sameTransform(t, rb.getWorldTransform()))
            ++placementStamp;
        rb.setWorldTransform(t);
        rb.setInterpolationWorldTransform(t);
        // Uses the corrected rotation, since the body's own axes may have turned during the
        // sub-step.
        rb.setAngularVelocity(physics::removeLockedSpin(rb.getAngularVelocity(), t.getRotation(), locks));
    }
    contacts.gather(dispatcher);
}

void PhysicsWorld::Impl::writeBack() {
    for (BodyBinding* b : writeOrder) {
        Rigidbody& r = *b->body;
        if (!b->inWorld || r.isKinematic())
            continue;
        SceneObject& o = r.gameObject();
        const btTransform& t = b->rb->getWorldTransform();
        const Quat q = glm::normalize(toGlm(t.getRotation()));
        // Bullet's origin is the centre of mass, not the object's origin. With a centre of (0,
        // 0.5, 0), scale 2 and no rotation, a Bullet height of 3 puts the object at 2.
        const Vec3 offset = q * (o.lossyScale() * r.centerOfMass());
        o.setPosition(toGlm(t.getOrigin()) - offset);
        o.setRotation(q);
    }
    // Read back after every write, so a child body moved with its parent is not seen as teleported.
    // Kinematic bodies keep their last placed pose: carried by a moving parent, they follow it.
    for (BodyBinding* b : writeOrder) {
        if (b->body->isKinematic())
            continue;
        const SceneObject& o = b->body->gameObject();
        // Taken from the scene, not from Bullet: syncBodyPose compares exactly, and a pose that
        // passed through a parent's transform may differ in its last bits.
        b->lastPosition = o.position();
        b->lastRotation = o.rotation();
        b->poseKnown = true;
    }
}

} // namespace skyramp
