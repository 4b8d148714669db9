/*
 * Connects a collider component to the physics world: enabling registers it, disabling or
 * destruction removes it, and shape edits bump a version and mark it for rebuilding. The world
 * sets and clears world_, so a null there means unregistered and the queries fall back to null or
 * zero bounds.
 */
#include "platform/physics/Collider.h"

#include <atomic>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace skyramp {

namespace {
// Serials order colliders the same way in every run, so contact events come in a stable order.
std::atomic<uint64_t> g_nextSerial{1};
} // namespace

Collider::Collider() : serial_(g_nextSerial++) {}

Collider::~Collider() {
    if (world_)
        world_->removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
    if (trigger == trigger_)
        return;
    trigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(const Vec3& localCenter) {
    center_ = localCenter;
    shapeChanged();
}

void Collider::shapeChanged() {
    ++version_;
    if (world_)
        world_->colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return world_ ? world_->attachedBody(*this) : nullptr;
}

void Collider::worldBounds(Vec3& min, Vec3& max) const {
    min = max = Vec3(0.0f);
    if (world_)
        world_->colliderBounds(*this, min, max);
}

void Collider::onEnable() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine()))
        world->addCollider(*this);
}

void Collider::onDisable() {
    if (world_)
        world_->removeCollider(*this);
}

void Collider::onDestroy() {
    // Looks the world up through the engine because onDisable may already have cleared world_.
    if (auto* world = engine().system<PhysicsWorld>())
        world->colliderDestroyed(*this);
}

} // namespace skyramp
