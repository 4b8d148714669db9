/*
 * Keeps a Bullet world in line with the engine's colliders and bodies and advances it once per
 * engine step. Registration creates binding records and raises dirty flags; bringing Bullet up to
 * date is left to sync, which therefore runs before anything is simulated. The shared Impl owns
 * the records, while components and Bullet user pointers hold raw pointers into them, so removal
 * cuts those links before erasing a record. physicsStep is the main path: queued exits, sync,
 * listeners, sub-steps, pose write-back, listeners again, then contact events.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/WorldImpl.h"

namespace skyramp {

using physics::BodyBinding;
using physics::ColliderBinding;

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Normally every component has left already (scenes unload before systems go); any that
    // remain must not call back into a world that is gone.
    for (auto& c : impl_->colliders) {
        impl_->unplaceCollider(*c);
        c->collider->world_ = nullptr;
        c->collider->binding_ = nullptr;
    }
    // Bodies come second: a compound does not own its child shapes, so colliders must leave it
    // while both still exist.
    for (auto& b : impl_->bodies) {
        impl_->removeBodyFromWorld(*b);
        b->body->world_ = nullptr;
        b->body->binding_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::of(Engine& engine) {
    auto* world = engine.system<PhysicsWorld>();
    // Shared by all calls in the process, so the error appears at most once even with several
    // engines.
    static bool reported = false;
    if (!world && !reported) {
        reported = true;
        engine.log().error(
            "Physics: no PhysicsWorld was added to the engine; colliders and bodies do nothing");
    }
    return world;
}

Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(const Vec3& g) {
    impl_->gravity = g;
    // Bullet's setGravity may overwrite the gravity of active bodies it holds, so each body's own
    // settings are applied again after it, not before.
    impl_->world.setGravity(physics::toBt(g));
    for (auto& b : impl_->bodies)
        impl_->applyBodySettings(*b);
}

float PhysicsWorld::substepRate() const {
    return impl_->substepRate;
}

void PhysicsWorld::setSubstepRate(float perSecond) {
    // Zero, negative and NaN rates all end up as 1, because std::max keeps its first argument
    // unless the second compares greater.
    impl_->substepRate = std::max(1.0f, perSecond);
}

int PhysicsWorld::substepsFor(float step) const {
    // Rounds to the nearest whole count, at least one: a 0.02 s step at 120 per second gives 2.4,
    // so 2 sub-steps of 0.01 s each.
    return std::max(1, int(std::lround(step * impl_->substepRate)));
}

int64_t PhysicsWorld::stepCount() const {
    return impl_->steps;
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
    return impl_->world;
}

void PhysicsWorld::addListener(PhysicsStepListener& listener) {
    // A listener registered twice is still called once per step. The pointer is not owned, so a
    // listener must be removed before it is destroyed.
    if (std::find(impl_->listeners.begin(), impl_->listeners.end(), &listener) == impl_->listeners.end())
        impl_->listeners.push_back(&listener);
}

void PhysicsWorld::removeListener(PhysicsStepListener& listener) {
    std::erase(impl_->listeners, &listener);
}

void PhysicsWorld::sync() {
    impl_->sync();
}

uint64_t PhysicsWorld::placementStamp() const {
    return impl_->placementStamp;
}

void PhysicsWorld::physicsStep(Engine& engine, float step) {
    Impl& w = *impl_;
    if (!w.log)
        w.log = &engine.log();
    // Runs before sync so that whatever these exit callbacks change in the scene is still picked
    // up for this step.
    w.contacts.flushExits();
    w.sync();
    // Listeners may remove themselves while called.
    auto listeners = w.listeners;
    // Walks the copy but checks the live list, so a listener removed by an earlier one is skipped.
    // One added here is first called after the simulation, when the list is copied again.
    for (auto* l : listeners)
        if (std::find(w.listeners.begin(), w.listeners.end(), l) != w.listeners.end())
            l->beforeSimulation(step);

    const int substeps = substepsFor(step);
    const float dt = step / float(substeps);
    w.contacts.beginStep();
    for (int i = 0; i < substeps; ++i) {
        w.beforeSubstep(dt);
        ++w.placementStamp; // the bodies move
        // With zero as the maximum sub-step count Bullet advances by exactly dt, without its own
        // time accumulator; the cutting into sub-steps is done by this loop.
        w.world.stepSimulation(dt, 0, dt);
        w.afterSubstep(dt);
    }
    // Cleared only after the last sub-step, so the forces stay available to the whole step. Forces
    // added by the listeners or contact callbacks below survive into the next one.
    for (auto& b : w.bodies) {
        Rigidbody& r = *b->body;
        r.force_ = r.acceleration_ = r.torque_ = r.angularAcceleration_ = Vec3(0.0f);
    }
    w.writeBack();
    ++w.steps;

    listeners = w.listeners;
    for (auto* l : listeners)
        if (std::find(w.listeners.begin(), w.listeners.end(), l) != w.listeners.end())
            l->afterSimulation(step);
    // Comes last, so callbacks see written-back poses and the new step count.
    w.contacts.deliver(w.contacts.finishStep());
}

// ---- registration ------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& collider) {
    if (collider.binding_)
        return;
    if (!impl_->log)
        impl_->log = &collider.engine().log();
    // Held by unique_ptr so its address stays fixed when the vector grows; the collider and
    // soloInfo both keep raw pointers to it.
    auto binding = std::make_unique<ColliderBinding>();
    binding->collider = &collider;
    binding->serial = collider.serial();
    binding->soloInfo.collider = binding.get();
    collider.binding_ = binding.get();
    collider.world_ = this;
    impl_->colliders.push_back(std::move(binding));
    impl_->structureDirty = true;
}

void PhysicsWorld::removeCollider(Collider& collider) {
    ColliderBinding* c = collider.binding_;
    collider.world_ = nullptr;
    collider.binding_ = nullptr;
    if (!c)
        return;
    // The contact tracker and the placement code still read the record, so both run before the
    // erase that frees it.
    impl_->contacts.colliderRemoved(*c);
    impl_->unplaceCollider(*c);
    std::erase_if(impl_->colliders, [&](auto& p) { return p.get() == c; });
    impl_->structureDirty = true;
    impl_->carriedStale = true;
}

void PhysicsWorld::colliderChanged(Collider& collider) {
    if (collider.binding_)
        collider.binding_->needsBuild = true;
}

void PhysicsWorld::colliderDestroyed(Collider& collider) {
    // Queued exits refer to the collider weakly, so they have to go out while it still exists.
    impl_->contacts.flushExitsOf(collider);
}

void PhysicsWorld::addBody(Rigidbody& body) {
    if (body.binding_)
        return;
    auto binding = std::make_unique<BodyBinding>();
    BodyBinding& b = *binding;
    b.body = &body;
    b.serial = impl_->nextBodySerial++;
    b.info.body = &b;
    b.compound = std::make_unique<btCompoundShape>(true, 4);
    btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, b.compound.get());
    info.m_friction = 0.6f;
    info.m_restitution = 0.0f;
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserPointer(&b.info);
    // Velocities set while the body had no record, or saved by removeBody, carry over into the new
    // Bullet body.
    b.rb->setLinearVelocity(physics::toBt(body.velocity_));
    b.rb->setAngularVelocity(physics::toBt(body.angularVelocity_));
    body.binding_ = &b;
    body.world_ = this;
    impl_->bodies.push_back(std::move(binding));
    impl_->applyBodySettings(b);
    impl_->structureDirty = true;
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    BodyBinding* b = body.binding_;
    if (!b) {
        body.world_ = nullptr;
        return;
    }
    // Listeners are told first, while binding_ and the Bullet body are still there to be used.
    auto listeners = impl_->listeners;
    for (auto* l : listeners)
        l->bodyRemoved(body);
    // Saved so that a body disabled in motion resumes with the same velocities when it is added
    // again.
    body.velocity_ = physics::toGlm(b->rb->getLinearVelocity());
    body.angularVelocity_ = physics::toGlm(b->rb->getAngularVelocity());
    // Colliders outlive their body's record: each one is detached and marked for rebuilding, since
    // its owner pointer would otherwise dangle after the erase below.
    for (auto& c : impl_->colliders)
        if (c->owner == b) {
            impl_->unplaceCollider(*c);
            c->owner = nullptr;
            impl_->carriedStale = true;
            c->needsBuild = true;
        }
    impl_->removeBodyFromWorld(*b);
    std::erase(impl_->writeOrder, b);
    body.binding_ = nullptr;
    body.world_ = nullptr;
    std::erase_if(impl_->bodies, [&](auto& p) { return p.get() == b; });
    impl_->structureDirty = true;
}

void PhysicsWorld::bodyChanged(Rigidbody& body) {
    // Without a record there is nothing to update; addBody applies the current settings later.
    if (BodyBinding* b = body.binding_)
        impl_->applyBodySettings(*b);
}

Rigidbody* PhysicsWorld::attachedBody(const Collider& collider) const {
    ColliderBinding* c = collider.binding_;
    if (!c)
        return nullptr;
    // Owner links may be out of date after anything was added or removed, so they are resolved on
    // demand instead of waiting for the next step.
    if (impl_->structureDirty)
        impl_->resolveOwners();
    return c->owner ? c->owner->body : nullptr;
}

void PhysicsWorld::colliderBounds(const Collider& collider, Vec3& min, Vec3& max) const {
    ColliderBinding* c = collider.binding_;
    // Leaves min and max untouched when no shape has been built, so callers should initialise
    // them.
    if (!c || !c->shape)
        return;
    btTransform t = c->lastWorld;
    // A compound part moves with its body, so its frame is derived from the body's current one: an
    // unrotated body at (10, 0, 0) and a relative origin of (0, 1, 0) give (10, 1, 0).
    if (c->placement == ColliderBinding::Placement::Compound && c->owner)
        t = c->owner->rb->getWorldTransform() * c->relative;
    btVector3 lo, hi;
    c->shape->getAabb(t, lo, hi);
    min = physics::toGlm(lo);
    max = physics::toGlm(hi);
}

} // namespace skyramp
